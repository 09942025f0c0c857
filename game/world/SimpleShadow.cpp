/*
 * Each late frame first decides from the camera's distance whether the quad shows, then lays it on
 * the ground below the target with a downward ray, reusing the last result while that still holds.
 */
#include "game/world/SimpleShadow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include <glm/geometric.hpp>

namespace game {

void SimpleShadow::Awake() {
    if (!targetTransform) targetTransform = &GetTransform();
    if (!shadow) engine::Log::Error("blob shadow on \"{}\" has no shadow quad", GetGameObject().Name());
}

void SimpleShadow::Show(bool on) {
    engine::GameObject& quad = shadow->GetGameObject();
    if (quad.ActiveSelf() != on) quad.SetActive(on);
}

void SimpleShadow::LateUpdate() {
    if (!shadow || !targetTransform) return;
    // A camera switched off (the view handed to another) is no longer the one to measure from.
    if (!mainCam || !mainCam->IsActiveAndEnabled()) mainCam = engine::Camera::Main();
    const engine::Vector3 self = GetTransform().Position();
    const engine::Vector3 toCam = mainCam ? mainCam->GetTransform().Position() - self : engine::Vector3(0);
    // The limit is 75 squared, 5625; with no camera at all the quad is hidden too.
    if (!mainCam || glm::dot(toCam, toCam) > kShowDistance * kShowDistance) {
        Show(false);
        return;
    }
    Show(true);
    const engine::Vector3 from = targetTransform->Position();
    // Any change of position casts again. Ground with a rigidbody can move by itself, so it is
    // cast for every frame, as it is after a miss, which leaves ground null.
    if (groundIsStatic && ground && from == castFrom) return;
    engine::RaycastHit hit;
    const bool found = engine::Physics::Raycast(
        from, {0, -1, 0}, hit, kRayLength,
        {.layerMask = shadowLayer, .triggers = engine::QueryTriggerInteraction::Ignore});
    castFrom = from;
    ground = found ? hit.collider : nullptr;
    groundIsStatic = found && !hit.collider->AttachedRigidbody();
    if (!found) return;
    // Only the height comes from the hit: ground at 2 puts the quad at 2.02. The quarter turn
    // about x lays the upright quad flat.
    shadow->SetPositionAndRotation({from.x, hit.point.y + heightAdjust, from.z},
                                   engine::QuatFromEuler({90, 0, 0}));
}

} // namespace game
