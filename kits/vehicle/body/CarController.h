#pragma once
// A car: the vehicle controller of four (or more) wheels, whose driver's door the game swings
// with its open and shut sounds.
#include "kits/vehicle/body/VehicleController.h"

namespace kits {

class CarController : public VehicleController {
public:
    // The door's sound as it opens or shuts; silent without VehicleSounds on the car.
    void PlayDoorSound(bool open);
};

} // namespace kits
