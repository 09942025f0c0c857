#pragma once
// A capsule along one local axis; `height` is its full length, caps included.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, const Vector3& centre = {0, 0, 0}, int direction = 1);

    ColliderKind Kind() const override { return ColliderKind::Capsule; }
    float Radius() const { return radius; }
    void SetRadius(float r);
    float Height() const { return height; }
    void SetHeight(float h);
    // 0, 1 or 2 for the local x, y or z axis.
    int Direction() const { return direction; }
    void SetDirection(int axis);

    float WorldRadius() const;
    // The ends of the capsule's inner segment, in world space.
    void WorldSegment(Vector3& a, Vector3& b) const;

    Bounds GetBounds() const override;
    Vector3 ClosestPoint(const Vector3& point) const override;
    float Volume() const override;

private:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

} // namespace engine
