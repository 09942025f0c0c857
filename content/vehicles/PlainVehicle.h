#pragma once
// A drivable vehicle of a type with its physics and nothing to look at: the body's boxes on a
// Rigidbody, its controller with the type's handling, wheel transforms under a "Model" holder,
// and its sounds. Tests and benchmarks drive it; the vehicle templates dress the same build.
#include "content/vehicles/VehicleTuning.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include <span>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace kits {
class VehicleController;
}

namespace content {

// Stands on the ground at `position` (the body's underside point at ride height), turned
// `yawDegrees` about the vertical; the engine runs.
engine::GameObject& BuildPlainVehicle(VehicleType type, const engine::Vector3& position,
                                      float yawDegrees = 0);

// What a vehicle's physics rides on when it has a look: the look's body, drawn smoothly
// between physics steps, and its wheels in the kit's order; and where the root's origin lies
// ahead of the body's middle (the looks stand on the middle of the wheelbase).
struct VehicleLookParts {
    engine::Transform* body = nullptr;
    std::span<const engine::Ref<engine::Transform>> wheels;
    float originAhead = 0;
};

// The physics of a vehicle of `type` on `root`: the body's boxes on a Rigidbody, its
// controller with the type's handling and wheels, and its sounds. Without a look the wheels
// are empty transforms under a "Model" holder.
kits::VehicleController& AssembleVehicle(engine::GameObject& root, VehicleType type,
                                         const VehicleLookParts& look = {});

} // namespace content
