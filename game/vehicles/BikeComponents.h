#pragma once
// A bike's driver side. It adds nothing to the vehicle component: its type alone says the
// vehicle is a bike (ridden astride, no door to swing).
#include "game/vehicles/VehicleComponent.h"

namespace game {

class BikeComponents : public VehicleComponent {};

} // namespace game
