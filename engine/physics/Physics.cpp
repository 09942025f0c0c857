/*
 * Reaches the physics world for the static helpers and measures how far a sphere can travel before
 * something stops it.
 */
#include "engine/physics/Physics.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include <algorithm>
#include <glm/geometric.hpp>

namespace engine {

PhysicsWorld& Physics::World() {
    return PhysicsWorld::Get();
}

float Physics::FreeSweep(const Vector3& from, const Vector3& to, float radius, const QueryFilter& filter,
                         float skin) {
    const Vector3 d = to - from;
    const float length = glm::length(d);
    if (length < 1e-5f) return 0;
    RaycastHit hit;
    // The cast runs past the end by skin, so with length 2 and skin 0.1 a hit at 2.05 still
    // shortens the result to 1.95.
    if (!SphereCast(from, radius, d / length, hit, length + skin, filter)) return length;
    if (hit.distance <= 1e-4f && !Raycast(from, d / length, hit, length + skin, filter)) return length;
    return std::clamp(hit.distance - skin, 0.0f, length);
}

Vector3 Physics::ClosestPoint(const Vector3& point, const Collider& collider) {
    return collider.ClosestPoint(point);
}

} // namespace engine
