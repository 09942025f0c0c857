#pragma once
// The city's whole vehicles as templates: each type's look on its physics, with the driver's
// side (door point, seat, door, camera views), the door trigger that offers the vehicle
// button, the status keeper and the glue that lets the status decide who drives. Addressed
// "Vehicles/<type>", all labelled "Vehicle"; the traffic types also "Traffic".
#include "content/vehicles/VehicleTuning.h"
#include "engine/core/Math.h"
#include <optional>
#include <string>

namespace engine {
class Assets;
class GameObject;
} // namespace engine

namespace content {

inline constexpr const char* kVehicleLabel = "Vehicle";
inline constexpr const char* kTrafficLabel = "Traffic"; // what the spawner draws from; not the police

std::string VehicleTemplateAddress(VehicleType type);
void RegisterVehicleTemplates(engine::Assets& assets);

// Makes `root` a whole vehicle of `type`; `paint` replaces the body colour (not the police's).
void BuildVehicle(engine::GameObject& root, VehicleType type,
                  std::optional<engine::Color> paint = std::nullopt);

} // namespace content
