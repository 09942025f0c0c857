/*
 * Places a shared triangle mesh in the world and answers bounds, nearest-point and volume queries
 * from its transformed vertices. Vertices are scaled first and then moved by the scale-free pose,
 * in WorldTriangle as in GetBounds, so the two agree. Replacing the mesh or the convex flag ends
 * in ShapeChanged, which makes the physics world rebuild its shape.
 */
#include "engine/physics/MeshCollider.h"
#include "engine/core/Transform.h"
#include <limits>

namespace engine {

namespace {
// Closest point on triangle abc to p (regions of the triangle's Voronoi diagram).
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    // The signs of these dot products tell whether a corner, an edge or the face is nearest; the
    // face case at the end relies on the others having returned.
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vector3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // With a = (0,0,0), b = (4,0,0), c = (0,4,0) and p = (1,-2,0), d1 is 4 and d3 is -12, so the
    // point lies 4/16 along ab, at (1,0,0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}
} // namespace

bool CollisionMesh::IsValid() const {
    if (indices.size() % 3 != 0) return false;
    for (std::uint32_t i : indices)
        if (i >= vertices.size()) return false;
    return true;
}

MeshCollider::MeshCollider(std::shared_ptr<const CollisionMesh> m, bool c) : mesh(std::move(m)), convex(c) {}

void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> m) {
    mesh = std::move(m);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool c) {
    convex = c;
    ShapeChanged();
}

void MeshCollider::WorldTriangle(int i, Vector3& a, Vector3& b, Vector3& c) const {
    // Nothing is checked here, so the mesh has to pass IsValid and i has to be below
    // TriangleCount.
    const Matrix4 pose = PoseMatrix();
    const Vector3 s = WorldScale();
    const auto at = [&](std::uint32_t k) { return Vector3(pose * Vector4(mesh->vertices[k] * s, 1)); };
    a = at(mesh->indices[size_t(i) * 3]);
    b = at(mesh->indices[size_t(i) * 3 + 1]);
    c = at(mesh->indices[size_t(i) * 3 + 2]);
}

Bounds MeshCollider::GetBounds() const {
    const Vector3 origin = GetTransform().Position();
    if (!mesh || mesh->vertices.empty()) return {origin, Vector3(0)};
    const Matrix4 pose = PoseMatrix();
    const Vector3 s = WorldScale();
    Vector3 mn(std::numeric_limits<float>::max()), mx(-std::numeric_limits<float>::max());
    for (const Vector3& v : mesh->vertices) {
        const Vector3 w = Vector3(pose * Vector4(v * s, 1));
        mn = glm::min(mn, w);
        mx = glm::max(mx, w);
    }
    return Bounds::FromMinMax(mn, mx);
}

Vector3 MeshCollider::ClosestPoint(const Vector3& p) const {
    if (!mesh || !mesh->IsValid() || mesh->TriangleCount() == 0) return GetTransform().Position();
    Vector3 best = p;
    float bestD = std::numeric_limits<float>::max();
    // A closed convex mesh holds the point when it lies on the same side of every face,
    // whichever way the faces are wound.
    bool anyFront = false, anyBack = false;
    for (int i = 0; i < mesh->TriangleCount(); ++i) {
        Vector3 a, b, c;
        WorldTriangle(i, a, b, c);
        const Vector3 q = ClosestOnTriangle(p, a, b, c);
        const float d = glm::dot(q - p, q - p);
        if (d < bestD) {
            bestD = d;
            best = q;
        }
        // The sign says which side of the face's plane p is on; a point in the plane gives zero
        // and counts for neither side.
        const float side = glm::dot(glm::cross(b - a, c - a), p - a);
        anyFront |= side > 0;
        anyBack |= side < 0;
    }
    return convex && !(anyFront && anyBack) ? p : best;
}

float MeshCollider::Volume() const {
    // This is the volume of the world-aligned box, not of the mesh itself: a unit cube turned 45
    // degrees about one of its axes counts as 2.
    const Vector3 s = GetBounds().Size();
    return s.x * s.y * s.z;
}

} // namespace engine
