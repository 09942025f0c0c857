#pragma once
// The damage side of a vehicle template: its health and what it does when hit, runs someone
// over or is wrecked; the burning look on the model's fire; the wreck's loose parts, each given
// a box and a rigidbody; and the blast it goes up in, with its effect and bang.
#include "content/vehicles/VehicleModels.h"

namespace engine {
class GameObject;
}
namespace game {
class ExtraVehicleControl;
}

namespace content {

inline constexpr const char* kVehicleExplosionEffect = "Effects/VehicleExplosionFX";

// `root` is the vehicle's root (with its rigidbody and AIVehicle), `model` its look built under it.
game::ExtraVehicleControl& AddVehicleDamage(engine::GameObject& root, const VehicleModel& model);

} // namespace content
