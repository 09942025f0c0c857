/*
 * Answers the aiming code's questions about a lock-on point with one raycast, layer checks and
 * hierarchy searches, keeping no state between calls.
 */
#include "game/player/aim/LockOnSight.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/ITargetable.h"
#include <algorithm>

namespace game {

namespace {
constexpr float kSightRange = 1000;

bool SeeThrough(const engine::GameObject* g) {
    return g && (g->CompareTag("Enemy") || g->CompareTag("Vehicle"));
}
} // namespace

bool InSight(const engine::Camera& camera, const engine::Vector3& point, int obstacleLayers) {
    const engine::Vector3 eye = camera.GetTransform().Position();
    const engine::Vector3 to = point - eye;
    const float distance = glm::length(to);
    // A point at the eye has no direction, and the division below would be by zero.
    if (distance < 1e-4f) return true;
    // Only what lies before the point can hide it; a wall behind a target does not.
    engine::RaycastHit hit;
    const engine::QueryFilter filter{.layerMask = obstacleLayers,
                                     .triggers = engine::QueryTriggerInteraction::Ignore};
    // The ray ends at the point or at 1000, whichever is nearer: a point 30 away is checked over
    // 30.
    if (!engine::Physics::Raycast(eye, to / distance, hit, std::min(distance, kSightRange), filter))
        return true;
    return SeeThrough(hit.GetGameObject()) || SeeThrough(hit.RootObject());
}

bool OnEnemyLayer(const engine::Transform& point) {
    const int enemy = engine::LayerMask::NameToLayer("Enemy");
    // Without such a layer nothing counts as an enemy.
    if (enemy < 0) return false;
    engine::GameObject& g = point.GetGameObject();
    return g.Layer() == enemy || g.Root().Layer() == enemy;
}

ITargetable* FindTargetable(engine::GameObject& object) {
    if (auto* t = object.GetComponentInParent<ITargetable>()) return t;
    // The collider may sit on a different branch from the targetable, so the whole hierarchy is
    // searched last.
    return object.Root().GetComponentInChildren<ITargetable>();
}

} // namespace game
