#pragma once
// A bike: the vehicle controller on two wheels in line, with a balance assist that leans the
// bike into a turn as far as the turn needs and stands it upright at rest, whichever of its
// wheels touch the ground.
#include "kits/vehicle/body/VehicleController.h"

namespace kits {

class BikeController : public VehicleController {
public:
    BikeController() { keelForces = true; }

    bool IsBike() const override { return true; }
    // Degrees, leaning right positive: now, and what the balance assist was aiming for.
    float LeanAngle() const;
    float TargetLean() const { return targetLean; }

protected:
    void ApplyAssists(const StepFrame& frame) override;
    // No tighter than the deepest lean can hold.
    float SteerLimit(float forwardSpeed) const override;

private:
    float targetLean = 0;
};

} // namespace kits
