#pragma once
// The shapes that box and capsule queries sweep or test, given in world space.
#include "engine/core/Math.h"

namespace engine {

struct OrientedBox {
    Vector3 center{0, 0, 0};
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};
    Quaternion orientation = QuatIdentity();
};

// The points swept by a sphere of `radius` from point0 to point1 (the caps' centres).
struct CapsuleVolume {
    Vector3 point0{0, 0, 0};
    Vector3 point1{0, 1, 0};
    float radius = 0.5f;
};

} // namespace engine
