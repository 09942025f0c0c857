#pragma once
// A sphere; its radius grows with the largest axis of the object's scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, const Vector3& centre = {0, 0, 0}, bool trigger = false);

    ColliderKind Kind() const override { return ColliderKind::Sphere; }
    float Radius() const { return radius; }
    void SetRadius(float r);
    float WorldRadius() const;
    Vector3 WorldCenter() const;

    Bounds GetBounds() const override;
    Vector3 ClosestPoint(const Vector3& point) const override;
    float Volume() const override;

private:
    float radius = 0.5f;
};

} // namespace engine
