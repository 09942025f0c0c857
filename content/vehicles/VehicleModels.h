#pragma once
// What each vehicle type looks like, built from primitives under a parent (the vehicle's
// root), with the named parts the game and the vehicle kit move. Nothing here collides or
// weighs anything: the body, wheels and physics come with the vehicle's tuning.
//
// Frame: the parent's origin lies on the ground under the middle of the wheelbase, +z forward,
// +y up, +x to the right; the driver sits on the left. Every moving part (wheels, doors,
// steering) rests at the identity local rotation, so a kit sets its local rotation outright:
//   wheels    origin at the wheel's centre, the axle along local x: steer about y, spin about x;
//             in the fixed order front-left, front-right, rear-left, rear-right (bikes: front,
//             rear), touching the ground at rest
//   steering  the steering wheel (turns about local y, which runs up the column) or a bike's
//             handlebars and fork (about local y, through the front axle)
//   doors     hinge pivots at the door's front edge; opening turns local y to +45 (left door)
//             or -45 (right door), the rear edge swinging out
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace content {

enum class VehicleModelType { SmallCar, Saloon, SportsCar, Van, PoliceCar, Scooter, Motorbike };

inline constexpr VehicleModelType kVehicleModelTypes[] = {
    VehicleModelType::SmallCar,  VehicleModelType::Saloon,    VehicleModelType::SportsCar,
    VehicleModelType::Van,       VehicleModelType::PoliceCar, VehicleModelType::Scooter,
    VehicleModelType::Motorbike,
};

std::string_view VehicleModelName(VehicleModelType type);
bool IsBike(VehicleModelType type);

// Indices into VehicleModel::wheels.
namespace wheel {
inline constexpr int FrontLeft = 0, FrontRight = 1, RearLeft = 2, RearRight = 3;
inline constexpr int Front = 0, Rear = 1; // bikes
} // namespace wheel

struct VehicleModel {
    engine::Ref<engine::GameObject> body; // every piece of the intact vehicle
    std::vector<engine::Ref<engine::Transform>> wheels;
    float wheelRadius = 0, wheelWidth = 0;
    engine::Ref<engine::Transform> steering;
    engine::Ref<engine::Transform> doorLeft, doorRight; // null on bikes; the driver's is the left
    engine::Ref<engine::Transform> seat;                // the driver's hips rest here, facing +z
    // On the ground beside the driver's door (a bike's left side), facing the vehicle: where
    // the driver stands to get in and is put down on getting out.
    engine::Ref<engine::Transform> doorHandle;
    std::vector<engine::Ref<engine::GameObject>> headlights, tailLights;
    engine::Ref<engine::GameObject> lightBar;                 // police only
    std::vector<engine::Ref<engine::GameObject>> sirenLights; // police only: red, then blue
    std::vector<engine::Ref<engine::Transform>> cameraViews;  // the driving camera's mounts
    engine::Ref<engine::Transform> lockOnPoint;               // tagged "LockOnPoint", a direct child
    engine::Ref<engine::GameObject> fire;                     // flames and smoke, inactive
    // A charred copy, inactive, beside the body: its direct children are the loose pieces that
    // fly apart when the vehicle blows up (the template gives each a rigidbody).
    engine::Ref<engine::GameObject> wreck;
    engine::Vector3 size{0, 0, 0}; // the body's width, height and length
};

// Builds the look under `parent`; `paint` replaces the type's own body colour (traffic
// variety). The police car keeps its livery.
VehicleModel BuildVehicleModel(VehicleModelType type, engine::GameObject& parent,
                               std::optional<engine::Color> paint = std::nullopt);

} // namespace content
