#pragma once
// The vehicle types of the city and how each one is built and drives: its body boxes, wheel
// layout and handling. Every type handles its own way; the values are chosen to play well.
#include "engine/core/Math.h"
#include "kits/vehicle/body/VehicleHandling.h"
#include <span>

namespace content {

enum class VehicleType { SmallCar, Saloon, SportsCar, Van, PoliceCar, Scooter, Motorbike };

enum class DrivenWheels { Front, Rear, All };

// In the vehicle's frame: the origin on the ground under the middle of the body at ride
// height, +z ahead, +y up.
struct VehicleLayout {
    engine::Vector3 chassisSize{1.8f, 0.7f, 4.4f};
    engine::Vector3 chassisCentre{0, 0.6f, 0};
    engine::Vector3 cabinSize{0, 0, 0}; // a second box on the chassis; none when empty
    engine::Vector3 cabinCentre{0, 1.2f, 0};
    float wheelRadius = 0.33f;
    float track = 1.55f; // between the left and the right wheels; 0 puts them in line (a bike)
    float wheelbase = 2.7f;
    float axlesAhead = 0; // the axles' middle ahead of the body's middle
    DrivenWheels driven = DrivenWheels::Rear;
};

struct VehicleTuning {
    VehicleType type = VehicleType::Saloon;
    const char* name = "Saloon";
    bool bike = false;
    VehicleLayout layout;
    kits::VehicleHandling handling;
};

[[nodiscard]] const VehicleTuning& TuningFor(VehicleType type);
[[nodiscard]] std::span<const VehicleType> VehicleTypes();
// Layers a vehicle's wheels stand on: the ground, obstacles, other vehicles.
[[nodiscard]] int WheelLayers();

} // namespace content
