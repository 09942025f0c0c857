#pragma once
// A car's driver side: the vehicle component and the driver's door leaf, which swings about
// its local vertical axis.
#include "game/vehicles/VehicleComponent.h"

namespace game {

class CarComponents : public VehicleComponent {
public:
    engine::Ref<engine::Transform> door;
};

} // namespace game
