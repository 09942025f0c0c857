/*
 * Picks the door sound by `open`, after checking that the car has sounds at all.
 */
#include "kits/vehicle/body/CarController.h"
#include "kits/vehicle/body/VehicleSounds.h"

namespace kits {

void CarController::PlayDoorSound(bool open) {
    VehicleSounds* sounds = Sounds();
    if (!sounds) return;
    if (open)
        sounds->PlayOpenDoor();
    else
        sounds->PlayCloseDoor();
}

} // namespace kits
