/*
 * Turns a press into one ray from the main camera and hands it to a tap target. TapAt does not ask
 * whether the UI covers the point; the targets do that themselves through the main menu, which
 * calls PrimaryOverUI. Touch takes precedence over the mouse in both paths.
 */
#include "game/ui/menu/MenuPointer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/menu/TapTarget.h"

namespace game {

bool MenuPointer::PrimaryOverUI() {
    const auto& input = engine::InputSystem::Get();
    const engine::Touch* t = input.GetTouchscreen().PrimaryTouch();
    const engine::Vector2 p = t ? t->position : input.GetMouse().Position();
    return engine::EventSystem::Get().IsScreenPointOverUI(p);
}

bool MenuPointer::TapAt(const engine::Vector2& screenPoint, float maxDistance) {
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) return false;
    const engine::Ray ray = cam->ScreenPointToRay(engine::Vector3(screenPoint, 0));
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, maxDistance,
                                  {.triggers = engine::QueryTriggerInteraction::Collide}))
        return false;
    // Climbs from the hit object to its parents, so a collider on a child still reaches its
    // target. The first target found takes the tap and ends the search; if there is none, nothing
    // behind the hit is tried.
    for (engine::GameObject* g = hit.GetGameObject(); g; g = g->Parent()) {
        for (const auto& c : g->Components()) {
            if (auto* target = dynamic_cast<TapTarget*>(c.get())) {
                target->OnTap();
                return true;
            }
        }
    }
    return false;
}

void MenuPointer::Update() {
    const auto& input = engine::InputSystem::Get();
    const engine::Touch* primary = input.GetTouchscreen().PrimaryTouch();
    if (primary && primary->phase == engine::TouchPhase::Began) {
        TapAt(primary->position, maxDistance);
        return;
    }
    // A desktop click may also arrive as a touch; it counts once.
    if (!primary && input.GetMouse().WasPressedThisFrame(engine::MouseButton::Left))
        TapAt(input.GetMouse().Position(), maxDistance);
}

} // namespace game
