#pragma once
// Lets the body turn about one axis through the anchor, within limits when set: a door, a knee.
#include "engine/physics/Joint.h"

namespace engine {

class HingeJoint : public Joint {
public:
    bool useLimits = false;
    float minAngle = -45; // degrees, about the axis by the right-hand rule
    float maxAngle = 45;

    JointKind Kind() const override { return JointKind::Hinge; }
    // How far the body has turned about the axis since the joint was made, in degrees
    // (-180..180), relative to the connected body or the world.
    float Angle() const;
};

} // namespace engine
