#include "kits/vehicle/wheels/Tyre.h"
#include <algorithm>
#include <cmath>

namespace kits {

namespace {
constexpr float kDegrees = 57.2957795f;
// Below this the slip angle is measured against a crawl, so a standing wheel reads as sliding
// sideways and the stopping bound, not the curve, decides its force.
constexpr float kCrawl = 0.5f;
constexpr float kSlideSpeed = 0.5f; // m/s of the contact patch over the ground
} // namespace

float SlipCurve(const TyreTuning& tyres, float slip) {
    slip = std::abs(slip);
    const float peak = std::max(tyres.peakSlip, 0.1f);
    if (slip <= peak) return slip / peak;
    const float slide = std::max(tyres.slideSlip, peak + 0.1f);
    if (slip >= slide) return tyres.slideGrip;
    return 1 + (tyres.slideGrip - 1) * (slip - peak) / (slide - peak);
}

TyreOutput TyreForces(const TyreTuning& tyres, const TyreInput& in) {
    TyreOutput out;
    if (!(in.load > 0) || !(in.dt > 0)) return out;
    const float mu = std::max(0.0f, tyres.grip * in.grip);
    const float stop = in.heldMass / in.dt;

    out.slipAngle =
        std::atan2(std::abs(in.sideVelocity), std::max(std::abs(in.forwardVelocity), kCrawl)) * kDegrees;
    const float sideMax = mu * in.sideGrip * in.load * SlipCurve(tyres, out.slipAngle);
    out.side = std::clamp(-in.sideVelocity * stop, -sideMax, sideMax);

    // Braking and rolling resistance only ever slow the wheel; they never roll it backwards.
    const float resist = std::max(0.0f, in.brakeForce);
    out.forward = in.driveForce + std::clamp(-in.forwardVelocity * stop, -resist, resist);

    const float limit = mu * in.load;
    const float total = std::hypot(out.forward, out.side);
    if (total > limit && total > 0) {
        const float scale = limit / total;
        out.forward *= scale;
        out.side *= scale;
    }
    // At the limit of the circle is not yet a slide: the tyre slides once its slip angle is well
    // past the peak, or when it is locked while the ground runs under it.
    const float sliding = (tyres.peakSlip + tyres.slideSlip) / 2;
    out.sliding = (out.slipAngle > sliding && std::abs(in.sideVelocity) > kSlideSpeed) ||
                  (in.locked && std::abs(in.forwardVelocity) > kSlideSpeed);
    return out;
}

} // namespace kits
