/*
 * Measures an obstacle's local shape in world space for the crowd and for carving, and keeps it
 * registered with NavigationWorld for as long as it is enabled.
 */
#include "engine/nav/NavMeshObstacle.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavigationWorld.h"
#include <algorithm>

namespace engine {

Vector3 NavMeshObstacle::WorldCenter() const {
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * (center * t.LossyScale());
}

Bounds NavMeshObstacle::GetBounds() const {
    const Transform& t = GetTransform();
    const Vector3 s = glm::abs(t.LossyScale());
    const glm::mat3 r = glm::mat3_cast(t.Rotation());
    Vector3 half;
    if (shape == NavMeshObstacleShape::Box) {
        half = glm::abs(size) * s * 0.5f;
    } else {
        const float rad = std::abs(radius) * std::max(s.x, s.z);
        half = {rad, std::max(rad, std::abs(height) * s.y * 0.5f), rad};
    }
    Vector3 e(0);
    // Column i of the matrix is a local axis in world space, so the summed absolute values give
    // the upright box around the turned shape: half extents of 1 turned 45 degrees about y become
    // about 1.41 on x and z.
    for (int i = 0; i < 3; ++i)
        e += glm::abs(r[i]) * half[i];
    return {WorldCenter(), e};
}

float NavMeshObstacle::SteeringRadius() const {
    const Bounds b = GetBounds();
    return std::max(b.extents.x, b.extents.z);
}

void NavMeshObstacle::OnEnable() {
    NavigationWorld::Get().Register(*this);
}

void NavMeshObstacle::OnDisable() {
    if (auto* n = Engine::Get().FindSystem<NavigationWorld>()) n->Unregister(*this);
}

} // namespace engine
