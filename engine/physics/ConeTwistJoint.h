#pragma once
// Lets the body swing within a cone around the twist axis and twist about it, within limits: a
// shoulder, a hip, a neck.
#include "engine/physics/Joint.h"

namespace engine {

class ConeTwistJoint : public Joint {
public:
    // Half-angles of the cone the twist axis may swing in, across its two widths (degrees).
    float swingLimit1 = 45;
    float swingLimit2 = 45;
    float twistLimit = 20; // degrees of twist either way about the axis

    JointKind Kind() const override { return JointKind::ConeTwist; }
};

} // namespace engine
