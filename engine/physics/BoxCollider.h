#pragma once
// An oriented box: `size` is its full size in the object's local space.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const Vector3& size, const Vector3& centre = {0, 0, 0}, bool trigger = false);

    ColliderKind Kind() const override { return ColliderKind::Box; }
    Vector3 Size() const { return size; }
    void SetSize(const Vector3& s);
    // Half of the size in world units, after scale.
    Vector3 WorldHalfExtents() const;

    Bounds GetBounds() const override;
    Vector3 ClosestPoint(const Vector3& point) const override;
    float Volume() const override;

private:
    Vector3 size{1, 1, 1};
};

} // namespace engine
