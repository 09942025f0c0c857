/*
 * Keeps a box as its centre and half size and works out the corners on demand. Both Encapsulate
 * overloads take the corners, widen them and rebuild the box, while the overlap tests compare
 * distances from the centre axis by axis.
 */
#pragma once
// An axis-aligned box in world space, as renderers, colliders and cameras exchange it.
#include "engine/core/Math.h"
#include <algorithm>

namespace engine {

struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0}; // half the size

    static Bounds FromMinMax(const Vector3& mn, const Vector3& mx) { return {(mn + mx) * 0.5f, (mx - mn) * 0.5f}; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
    bool Contains(const Vector3& p) const {
        const Vector3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    // Touching boxes count: centres 2 apart with extents of 1 each give 2 <= 2.
    bool Intersects(const Bounds& o) const {
        const Vector3 d = glm::abs(o.center - center);
        const Vector3 e = extents + o.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }
    // A default box is the single point at the origin, and growing it keeps that point inside.
    void Encapsulate(const Vector3& p) { *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p)); }
    void Encapsulate(const Bounds& b) {
        *this = FromMinMax(glm::min(Min(), b.Min()), glm::max(Max(), b.Max()));
    }
    Vector3 ClosestPoint(const Vector3& p) const { return glm::clamp(p, Min(), Max()); }
};

} // namespace engine
