#pragma once
// A shot in flight: moves on its rigid body and sweeps each step's path so it never passes
// through a wall; on the first hit it damages the receiver (or explodes), shows the impact
// and goes back to where it came from at the end of that frame.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "kits/character/Damage.h"
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Rigidbody;
class Transform;
} // namespace engine

namespace kits {

struct ProjectileHit {
    engine::Ref<engine::GameObject> target; // the collider's object hit, null when it ran out
    engine::Vector3 point{0, 0, 0};
    engine::Vector3 normal{0, 1, 0};
    bool damagedSomething = false;
    std::string impactEffect; // the effect to show at the point; empty when it ran out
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
    float radius = 0;                     // above 0 the path is swept with a sphere this size
    float impactForce = 1;                // impulse given to what it hits (not when exploding)
    // Set by whoever fired it: called once when it finishes (hit or out of range).
    std::function<void(Projectile&, const ProjectileHit&)> onFinished;
    // Called at the end of the frame it finished in; unset, its object is destroyed.
    std::function<void(Projectile&)> returnToSource;

    void Launch(const engine::Vector3& from, const engine::Vector3& direction);
    bool InFlight() const { return inFlight; }
    engine::Vector3 Direction() const { return direction; }
    float Travelled() const { return travelled; }
    void FixedUpdate() override;

private:
    // The nearest hit on the path that is neither its owner nor itself.
    bool Sweep(const engine::Vector3& from, float distance, engine::RaycastHit& hit);
    void Finish(ProjectileHit hit, engine::GameObject* target, engine::Rigidbody* body);
    engine::Routine ReturnAtEndOfFrame();

    engine::Vector3 direction{0, 0, 1};
    float travelled = 0;
    bool inFlight = false;
    engine::RoutineHandle returning;
    std::vector<engine::RaycastHit> sweepHits; // kept, so a warm shot allocates nothing
};

} // namespace kits
