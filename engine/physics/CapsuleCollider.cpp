/*
 * Reduces a scaled capsule to a world-space segment and a radius, from which bounds, closest point
 * and volume are worked out. Both are derived from the transform on each call, so no world-space
 * result is stored here. The setters report through ShapeChanged once the new value is in place.
 */
#include "engine/physics/CapsuleCollider.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include <algorithm>
#include <numbers>

namespace engine {

CapsuleCollider::CapsuleCollider(float r, float h, const Vector3& centre, int axis)
    : radius(r), height(h), direction(std::clamp(axis, 0, 2)) {
    center = centre;
}

void CapsuleCollider::SetRadius(float r) {
    radius = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height = h;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::Warning("capsule on \"{}\": direction {} is not an axis (0, 1 or 2)", GetGameObject().Name(),
                     axis);
        return;
    }
    direction = axis;
    ShapeChanged();
}

// The larger scale across the axis wins, so the capsule stays round: radius 0.5 along y with scale
// (2, 1, 3) gives 1.5.
float CapsuleCollider::WorldRadius() const {
    const Vector3 s = glm::abs(WorldScale());
    const float a = s[(direction + 1) % 3], b = s[(direction + 2) % 3];
    return std::abs(radius) * std::max(a, b);
}

void CapsuleCollider::WorldSegment(Vector3& a, Vector3& b) const {
    const Matrix4 pose = PoseMatrix();
    const Vector3 scale = WorldScale();
    const Vector3 c = Vector3(pose * Vector4(center * scale, 1));
    Vector3 axis(0);
    axis[direction] = 1;
    const Vector3 dir = glm::mat3(pose) * axis;
    // The height includes the caps: height 2 with radius 0.5 leaves 0.5 each way, and a height
    // under two radii collapses to a sphere.
    const float half = std::max(0.0f, std::abs(height * scale[direction]) * 0.5f - WorldRadius());
    a = c - dir * half;
    b = c + dir * half;
}

Bounds CapsuleCollider::GetBounds() const {
    Vector3 a, b;
    WorldSegment(a, b);
    const float r = WorldRadius();
    return Bounds::FromMinMax(glm::min(a, b) - Vector3(r), glm::max(a, b) + Vector3(r));
}

Vector3 CapsuleCollider::ClosestPoint(const Vector3& p) const {
    Vector3 a, b;
    WorldSegment(a, b);
    const Vector3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A sphere has no segment to project onto, so t stays 0 instead of dividing by zero.
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const Vector3 q = a + ab * t;
    const Vector3 d = p - q;
    const float r = WorldRadius();
    const float len = glm::length(d);
    // Points inside come back unchanged, which also keeps a zero length out of the division below.
    if (len <= r) return p;
    return q + d * (r / len);
}

float CapsuleCollider::Volume() const {
    Vector3 a, b;
    WorldSegment(a, b);
    const float r = WorldRadius();
    return std::numbers::pi_v<float> * r * r * (glm::length(b - a) + 4.0f / 3.0f * r);
}

} // namespace engine
