#pragma once
// A shot in flight: moves on its rigid body and sweeps each step's path so it never passes
// through a wall; on the first hit it damages the receiver (or explodes), shows the impact
// and goes back to where it came from at the end of that frame.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "kits/character/Damage.h"
#include <functional>
#include <string>

namespace engine {
class Transform;
}

namespace kits {

struct ProjectileHit {
    engine::Ref<engine::GameObject> target; // the collider's object hit, null when it ran out
    engine::Vector3 point{0, 0, 0};
    engine::Vector3 normal{0, 1, 0};
    bool damagedSomething = false;
};

class Projectile : public engine::Component {
public:
    Damage damage;
    float speed = 120;
    float range = 60;
    float explosionRadius = 0;
    float explosionForce = 0;
    int hitLayers = ~0;
    engine::Ref<engine::Transform> owner; // its shooter, never hit
    std::string impactEffect;             // a pooled effect name
    // Set by whoever fired it: called once when it finishes (hit or out of range).
    std::function<void(Projectile&, const ProjectileHit&)> onFinished;

    void Launch(const engine::Vector3& from, const engine::Vector3& direction);
    bool InFlight() const;
    void FixedUpdate() override;
};

} // namespace kits
