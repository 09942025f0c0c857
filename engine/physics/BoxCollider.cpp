/*
 * Answers bounds, closest-point and volume queries for an oriented box, keeping the pose free of
 * scale and folding the scale into the centre offset and half extents instead.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/core/Transform.h"

namespace engine {

BoxCollider::BoxCollider(const Vector3& s, const Vector3& centre, bool trigger) : size(s) {
    center = centre;
    isTrigger = trigger;
}

void BoxCollider::SetSize(const Vector3& s) {
    size = s;
    ShapeChanged();
}

Vector3 BoxCollider::WorldHalfExtents() const {
    return glm::abs(size * WorldScale()) * 0.5f;
}

Bounds BoxCollider::GetBounds() const {
    const Matrix4 pose = PoseMatrix();
    const Vector3 c = Vector3(pose * Vector4(center * WorldScale(), 1));
    const glm::mat3 r(pose);
    const Vector3 h = WorldHalfExtents();
    Vector3 e(0);
    // Each rotated axis adds its absolute reach: half extents (1, 1, 1) turned 45 degrees about y
    // give about (1.41, 1, 1.41).
    for (int i = 0; i < 3; ++i)
        e += glm::abs(r[i]) * h[i];
    return {c, e};
}

Vector3 BoxCollider::ClosestPoint(const Vector3& p) const {
    const Matrix4 pose = PoseMatrix();
    const Vector3 c = Vector3(pose * Vector4(center * WorldScale(), 1));
    const glm::mat3 r(pose);
    const Vector3 h = WorldHalfExtents();
    // The transpose undoes the rotation only because the pose is unscaled.
    const Vector3 local = glm::transpose(r) * (p - c);
    return c + r * glm::clamp(local, -h, h);
}

float BoxCollider::Volume() const {
    const Vector3 h = WorldHalfExtents();
    return 8 * h.x * h.y * h.z;
}

} // namespace engine
