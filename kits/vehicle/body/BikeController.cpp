#include "kits/vehicle/body/BikeController.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include <algorithm>
#include <cmath>

namespace kits {

namespace {
constexpr float kDegrees = 57.2957795f;

float Lean(const engine::Vector3& up, const engine::Vector3& level, const engine::Vector3& worldUp) {
    return std::atan2(glm::dot(up, level), glm::dot(up, worldUp));
}
} // namespace

float BikeController::LeanAngle() const {
    const engine::Transform& t = GetTransform();
    const engine::Vector3 worldUp(0, 1, 0);
    const engine::Vector3 level = glm::cross(worldUp, t.Forward());
    const float len = glm::length(level);
    return len > 1e-6f ? Lean(t.Up(), level / len, worldUp) * kDegrees : 0.0f;
}

float BikeController::SteerLimit(float forwardSpeed) const {
    const float wheelbase = Wheelbase();
    const float speed = std::abs(forwardSpeed);
    if (wheelbase <= 0 || speed < 1) return 90;
    // A turn of radius r pulls v²/r; leaning maxLean holds g·tan(maxLean) of it, less a margin.
    const float lean = std::clamp(handling.balance.maxLean, 0.0f, 80.0f) / kDegrees;
    const float radius = speed * speed / (9.81f * std::tan(lean) * 0.85f);
    return std::atan(wheelbase / radius) * kDegrees;
}

void BikeController::ApplyAssists(const StepFrame& f) {
    if (GroundedWheels() == 0) {
        targetLean = 0;
        return;
    }
    const BalanceTuning& b = handling.balance;
    // The lean that balances the turn: the body's up along gravity plus the turn's pull inwards.
    const engine::Vector3 flat = f.velocity - f.worldUp * glm::dot(f.velocity, f.worldUp);
    const engine::Vector3 inwards = glm::cross(f.worldUp * glm::dot(f.angularVelocity, f.worldUp), flat);
    const float maxLean = std::max(0.0f, b.maxLean) / kDegrees;
    const float target = std::clamp(std::atan2(glm::dot(inwards, f.level), f.gravity), -maxLean, maxLean);
    targetLean = target * kDegrees;

    const engine::Vector3 ahead = glm::cross(f.level, f.worldUp);
    const float lean = Lean(f.up, f.level, f.worldUp);
    // Turning about the heading leans the bike left, so the rightward rate is its negative.
    const float leanRate = -glm::dot(f.angularVelocity, ahead);
    const float accel = b.stiffness * (target - lean) - b.damping * leanRate;
    f.body->AddTorque(-ahead * accel, engine::ForceMode::Acceleration);
}

} // namespace kits
