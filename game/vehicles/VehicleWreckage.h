#pragma once
// A vehicle's wreck: a hidden child holding loose charred parts, each on its own rigidbody.
// When the vehicle blows up it is left behind in the vehicle's place, its parts fly apart and
// spin, and it is cleared away a while later.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

namespace game {

class VehicleWreckage : public engine::Component {
public:
    engine::Ref<engine::Transform> oldParent; // the vehicle it was left by
    float clearAfter = 10;                    // seconds the wreck stays
    float explosionImpulse = 10;              // metres per second at the blast's centre
    float explosionRadius = 20;
    engine::Vector3 spin{5, 5, 2}; // radians per second each part starts turning at

    // Shows the wreck where it stands, blows its parts apart from `explosionPoint` (taken at
    // the wreck's own height) and starts the clearing. Only the first call does anything.
    void Active(const engine::Vector3& explosionPoint);
    bool IsActive() const { return activated; }

    void Awake() override;

private:
    engine::Routine Clear();

    bool activated = false;
};

} // namespace game
