#include "kits/character/combat/ThrowManager.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include <cmath>

namespace kits {

engine::Vector3 ThrowManager::ThrowOrigin() const {
    if (throwStartPoint) return throwStartPoint->Position();
    const engine::Transform& t = GetTransform();
    return t.Position() + engine::Vector3(0, 1.5f, 0) + t.Forward() * 0.5f;
}

engine::Vector3 ThrowManager::LaunchVelocity(const engine::Vector3& from, const engine::Vector3& target,
                                             float speed, const engine::Vector3& gravity) {
    const engine::Vector3 delta = target - from;
    engine::Vector3 flat(delta.x, 0, delta.z);
    const float x = glm::length(flat);
    const float g = std::max(1e-3f, -gravity.y);
    const float y = delta.y;
    if (x < 1e-3f) return engine::Vector3(0, y >= 0 ? speed : -speed, 0);
    flat /= x;
    const float v2 = speed * speed;
    const float root = v2 * v2 - g * (g * x * x + 2 * y * v2);
    // Out of reach: 45° gives the longest throw.
    const float angle = root >= 0 ? std::atan2(v2 - std::sqrt(root), g * x) : 0.785398f;
    return flat * (speed * std::cos(angle)) + engine::Vector3(0, speed * std::sin(angle), 0);
}

bool ThrowManager::Throw(const engine::Vector3& target) {
    if (!CanThrow()) return false;
    const engine::Vector3 from = ThrowOrigin();
    const engine::Vector3 gravity = engine::Physics::Gravity();
    // The fixed step adds gravity to the velocity before moving, which drops a throw by half a
    // step of gravity per second of flight; starting that much higher keeps it on the arc.
    const engine::Vector3 velocity =
        LaunchVelocity(from, target, throwSpeed, gravity) - gravity * (0.5f * engine::Time::FixedDeltaTime());
    engine::GameObject* thrown =
        engine::Instantiate(*objectToThrow, from, engine::QuatLookRotation(velocity));
    if (!thrown) return false;
    --currentThrowableCount;
    if (auto* body = thrown->GetComponentInChildren<engine::Rigidbody>()) {
        body->SetKinematic(false);
        body->SetUseGravity(true);
        body->SetVelocity(velocity);
    }
    onThrow.Raise(*thrown);
    return true;
}

} // namespace kits
