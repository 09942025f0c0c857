#pragma once
// An axis-aligned box and a ray in world space, as renderers, colliders, cameras and navigation
// exchange them.
#include "engine/core/Math.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// A half-line from an origin along a unit direction; cameras make them, physics casts them.
struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};

    Ray() = default;
    Ray(const Vector3& o, const Vector3& d)
        : origin(o), direction(glm::length(d) > 0 ? glm::normalize(d) : d) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0}; // half the size

    static Bounds FromMinMax(const Vector3& mn, const Vector3& mx) {
        return {(mn + mx) * 0.5f, (mx - mn) * 0.5f};
    }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
    bool Contains(const Vector3& p) const {
        const Vector3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    bool Intersects(const Bounds& o) const {
        const Vector3 d = glm::abs(o.center - center);
        const Vector3 e = extents + o.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }
    void Encapsulate(const Vector3& p) { *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p)); }
    void Encapsulate(const Bounds& b) {
        *this = FromMinMax(glm::min(Min(), b.Min()), glm::max(Max(), b.Max()));
    }
    Vector3 ClosestPoint(const Vector3& p) const { return glm::clamp(p, Min(), Max()); }
    float SqrDistance(const Vector3& p) const {
        const Vector3 d = ClosestPoint(p) - p;
        return glm::dot(d, d);
    }
    void Expand(float amount) { extents += Vector3(amount * 0.5f); }
    // Distance along the ray to the box (0 when the origin is inside), or false on a miss.
    bool IntersectRay(const Ray& ray, float& distance) const {
        float tMin = 0.0f;
        float tMax = std::numeric_limits<float>::infinity();
        const Vector3 mn = Min(), mx = Max();
        for (int i = 0; i < 3; ++i) {
            if (std::abs(ray.direction[i]) < 1e-12f) {
                if (ray.origin[i] < mn[i] || ray.origin[i] > mx[i]) return false;
                continue;
            }
            const float inv = 1.0f / ray.direction[i];
            float t0 = (mn[i] - ray.origin[i]) * inv;
            float t1 = (mx[i] - ray.origin[i]) * inv;
            if (t0 > t1) std::swap(t0, t1);
            tMin = std::max(tMin, t0);
            tMax = std::min(tMax, t1);
            if (tMin > tMax) return false;
        }
        distance = tMin;
        return true;
    }
};

} // namespace engine
