#pragma once
// A triangle mesh. Static colliders use the triangles as they are; on a rigid body, or when
// marked convex, the mesh collides as its convex hull.
#include "engine/physics/Collider.h"
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Triangles in the object's local space; shared by every collider that uses them.
struct CollisionMesh {
    std::vector<Vector3> vertices;
    std::vector<std::uint32_t> indices; // three per triangle
    int TriangleCount() const { return int(indices.size() / 3); }
    // Indices in range and a whole number of triangles.
    bool IsValid() const;
};

class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    explicit MeshCollider(std::shared_ptr<const CollisionMesh> mesh, bool convex = false);

    ColliderKind Kind() const override { return ColliderKind::Mesh; }
    const std::shared_ptr<const CollisionMesh>& Mesh() const { return mesh; }
    void SetMesh(std::shared_ptr<const CollisionMesh> m);
    bool IsConvex() const { return convex; }
    void SetConvex(bool c);

    // World-space corners of triangle i.
    void WorldTriangle(int i, Vector3& a, Vector3& b, Vector3& c) const;

    Bounds GetBounds() const override;
    Vector3 ClosestPoint(const Vector3& point) const override;
    float Volume() const override;

private:
    std::shared_ptr<const CollisionMesh> mesh;
    bool convex = false;
};

} // namespace engine
