#pragma once
// A drivable vehicle of a type with its physics and nothing to look at: the body's boxes on a
// Rigidbody, its controller with the type's handling, wheel transforms under a "Model" holder,
// and its sounds. Tests and benchmarks drive it; the vehicle templates dress the same build.
#include "content/vehicles/VehicleTuning.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace content {

// Stands on the ground at `position` (the body's underside point at ride height), turned
// `yawDegrees` about the vertical; the engine runs.
engine::GameObject& BuildPlainVehicle(VehicleType type, const engine::Vector3& position,
                                      float yawDegrees = 0);

} // namespace content
