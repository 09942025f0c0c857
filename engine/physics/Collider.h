#pragma once
// Base of the shapes that give a game object a physical presence. A collider follows its
// transform; with a rigid body on the object or an ancestor it is part of that body, otherwise
// it is static. A trigger reports overlaps and never pushes anything.
#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
namespace detail {
struct ColliderProxy;
}

// Friction and bounce; two touching surfaces use the average of their values.
struct PhysicMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
};

// Navigation areas a static collider can give the navigation mesh; see engine/nav.
namespace navareas {
inline constexpr int None = -1; // not part of the navigation mesh
inline constexpr int Walkable = 0;
inline constexpr int NotWalkable = 1; // blocks, never walked on
inline constexpr int Road = 2;
inline constexpr int Pavement = 3;
} // namespace navareas

enum class ColliderKind { Box, Sphere, Capsule, Mesh };

class Collider : public Component {
public:
    ~Collider() override;

    virtual ColliderKind Kind() const = 0;

    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool trigger);
    // Offset of the shape in the object's local space.
    Vector3 Center() const { return center; }
    void SetCenter(const Vector3& c);
    const PhysicMaterial& Material() const { return material; }
    void SetMaterial(const PhysicMaterial& m);
    // The area this static surface gives the navigation mesh (navareas), read when it is built.
    int NavArea() const { return navArea; }
    void SetNavArea(int area) { navArea = area; }

    // The live rigid body this collider belongs to, or null for a static collider.
    Rigidbody* AttachedRigidbody() const;
    // World-space box around the shape.
    virtual Bounds GetBounds() const = 0;
    // The point of the shape nearest to `point`; the point itself when inside.
    virtual Vector3 ClosestPoint(const Vector3& point) const = 0;
    // The shape's volume in world units, used to share a body's mass among its colliders.
    virtual float Volume() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Called by the shape setters so the physics world rebuilds the shape.
    void ShapeChanged();
    // The collider's pose without scale, and its world scale.
    Matrix4 PoseMatrix() const;
    Vector3 WorldScale() const;

    bool isTrigger = false;
    Vector3 center{0, 0, 0};
    PhysicMaterial material;
    int navArea = navareas::None;

private:
    friend class PhysicsWorld;
    detail::ColliderProxy* proxy = nullptr;
};

} // namespace engine
