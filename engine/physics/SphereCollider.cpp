/*
 * Works out the sphere's world-space values on each call from its local centre, radius and current
 * scale, so none can go stale; WorldCenter and WorldRadius feed the rest.
 */
#include "engine/physics/SphereCollider.h"
#include "engine/core/Transform.h"
#include <algorithm>
#include <numbers>

namespace engine {

SphereCollider::SphereCollider(float r, const Vector3& centre, bool trigger) : radius(r) {
    center = centre;
    isTrigger = trigger;
}

void SphereCollider::SetRadius(float r) {
    radius = r;
    ShapeChanged();
}

float SphereCollider::WorldRadius() const {
    const Vector3 s = glm::abs(WorldScale());
    // Absolute values keep mirrored scales positive: radius 0.5 at scale (1, -4, 2) gives 2.
    return std::abs(radius) * std::max({s.x, s.y, s.z});
}

Vector3 SphereCollider::WorldCenter() const {
    return Vector3(PoseMatrix() * Vector4(center * WorldScale(), 1));
}

Bounds SphereCollider::GetBounds() const {
    return {WorldCenter(), Vector3(WorldRadius())};
}

Vector3 SphereCollider::ClosestPoint(const Vector3& p) const {
    const Vector3 c = WorldCenter();
    const Vector3 d = p - c;
    const float r = WorldRadius();
    const float len = glm::length(d);
    // Points inside are their own nearest point; this also keeps a zero length out of the division
    // below.
    if (len <= r) return p;
    return c + d * (r / len);
}

float SphereCollider::Volume() const {
    const float r = WorldRadius();
    return 4.0f / 3.0f * std::numbers::pi_v<float> * r * r * r;
}

} // namespace engine
