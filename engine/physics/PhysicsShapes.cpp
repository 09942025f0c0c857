/*
 * Turns a collider into a Bullet shape and keeps the triangle trees that mesh colliders share.
 * MakeShape branches on the collider's kind: boxes, spheres and capsules are built from world
 * sizes, while a mesh becomes a convex hull or a scaled view of a cached tree. A cache entry
 * counts its users through the proxy's meshKey, so a proxy that got such a view must give it back
 * through ReleaseMesh once its shape is gone. A null result means the collider has no shape.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/internal/PhysicsInternals.h"
#include <algorithm>

namespace engine {

using detail::ColliderProxy;

namespace {
constexpr float kMinSize = 1e-4f;

static_assert(sizeof(btScalar) == sizeof(float) && sizeof(Vector3) == 3 * sizeof(float),
              "triangle data is handed to Bullet as it is stored");

std::unique_ptr<btCollisionShape> MakeBox(const BoxCollider& box) {
    const Vector3 h = glm::max(box.WorldHalfExtents(), Vector3(kMinSize));
    auto shape = std::make_unique<btBoxShape>(ToBt(h));
    // Bullet keeps its margin inside the box; thin boxes need a thinner one.
    shape->setMargin(std::min(0.04f, std::min({h.x, h.y, h.z}) * 0.5f));
    return shape;
}

std::unique_ptr<btCollisionShape> MakeCapsule(const CapsuleCollider& cap) {
    const Vector3 s = glm::abs(cap.GetTransform().LossyScale());
    const int axis = std::clamp(cap.Direction(), 0, 2);
    const float r = std::max(cap.WorldRadius(), kMinSize);
    // Bullet wants the length of the middle part without the round ends. A height of 2 at scale 3
    // with a world radius of 0.5 gives 6 - 1 = 5; a capsule shorter than its own diameter gives 0
    // and acts as a sphere.
    const float cylinder = std::max(0.0f, cap.Height() * s[axis] - 2 * r);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}
} // namespace

std::unique_ptr<btCollisionShape> PhysicsWorld::Impl::MakeShape(ColliderProxy& p, bool asConvex) {
    Collider& c = *p.collider;
    switch (c.Kind()) {
    case ColliderKind::Box:
        return MakeBox(static_cast<BoxCollider&>(c));
    case ColliderKind::Sphere:
        return std::make_unique<btSphereShape>(
            std::max(static_cast<SphereCollider&>(c).WorldRadius(), kMinSize));
    case ColliderKind::Capsule:
        return MakeCapsule(static_cast<CapsuleCollider&>(c));
    case ColliderKind::Mesh:
        break;
    }
    auto& mc = static_cast<MeshCollider&>(c);
    const auto& mesh = mc.Mesh();
    if (!mesh || mesh->TriangleCount() == 0 || !mesh->IsValid()) {
        Log::Error("mesh collider on \"{}\" has no usable triangles; it is left out of the physics world",
                   c.GetGameObject().Name());
        return nullptr;
    }
    const Vector3 scale = c.GetTransform().LossyScale();
    if (asConvex || mc.IsConvex()) {
        if (asConvex && !mc.IsConvex())
            Log::Info("mesh collider on \"{}\" belongs to a rigid body and collides as its convex hull",
                      c.GetGameObject().Name());
        auto hull = std::make_unique<btConvexHullShape>();
        // The false puts off the bounds until all points are in; recalcLocalAabb then computes
        // them once.
        for (const Vector3& v : mesh->vertices)
            hull->addPoint(ToBt(v * scale), false);
        hull->recalcLocalAabb();
        hull->setMargin(0.01f);
        return hull;
    }
    // The tree is built unscaled, once per mesh. Scale sits in the wrapper returned below, so
    // colliders of different sizes share one tree. Bullet reads the vertex and index arrays in
    // place, so they must stay put while the entry lives.
    auto& entry = meshes[mesh.get()];
    if (!entry.bvh) {
        entry.mesh = mesh;
        entry.arrays = std::make_unique<btTriangleIndexVertexArray>(
            mesh->TriangleCount(), reinterpret_cast<int*>(const_cast<std::uint32_t*>(mesh->indices.data())),
            int(3 * sizeof(std::uint32_t)), int(mesh->vertices.size()),
            const_cast<btScalar*>(&mesh->vertices[0].x), int(sizeof(Vector3)));
        entry.bvh = std::make_unique<btBvhTriangleMeshShape>(entry.arrays.get(), true, true);
    }
    ++entry.users;
    p.meshKey = mesh.get();
    return std::make_unique<btScaledBvhTriangleMeshShape>(entry.bvh.get(), ToBt(scale));
}

void PhysicsWorld::Impl::ReleaseMesh(ColliderProxy& p) {
    if (!p.meshKey) return;
    auto it = meshes.find(p.meshKey);
    // With the key cleared, a second call returns early and cannot lower the count twice.
    p.meshKey = nullptr;
    if (it == meshes.end()) return;
    if (--it->second.users <= 0) meshes.erase(it);
}

} // namespace engine
