#pragma once
// The tyre model of a ray-cast wheel: side grip follows a slip curve that rises to a peak and
// falls off into a slide; pulling, braking and cornering share one friction circle; at low
// speed the forces never push harder than stopping the contact patch would take, so a
// standing vehicle stays put instead of trembling.
#include "kits/vehicle/body/VehicleHandling.h"

namespace kits {

// Share of the peak grip at `slipDegrees` of slip angle.
[[nodiscard]] float SlipCurve(const TyreTuning& tyres, float slipDegrees);

struct TyreInput {
    float forwardVelocity = 0; // m/s of the contact patch along the wheel's heading
    float sideVelocity = 0;    // m/s across it
    float load = 0;            // newtons pressing the tyre down
    float driveForce = 0;      // newtons from the engine, along the heading
    float brakeForce = 0;      // newtons of brake and rolling resistance, against the rolling
    float heldMass = 0;        // kilograms the wheel stops at most in one step
    float dt = 0.02f;
    float grip = 1;      // scale of the tyre's friction
    float sideGrip = 1;  // scale of the side grip alone (a locked wheel)
    bool locked = false; // the wheel does not turn
};

struct TyreOutput {
    float forward = 0; // newtons along the heading
    float side = 0;    // newtons across it, against the side motion
    float slipAngle = 0;
    bool sliding = false; // well past the peak sideways, or locked and skidding
};

[[nodiscard]] TyreOutput TyreForces(const TyreTuning& tyres, const TyreInput& in);

} // namespace kits
