#pragma once
// Holds two bodies in the pose they had when it was made, as if welded.
#include "engine/physics/Joint.h"

namespace engine {

class FixedJoint : public Joint {
public:
    JointKind Kind() const override { return JointKind::Fixed; }
};

} // namespace engine
