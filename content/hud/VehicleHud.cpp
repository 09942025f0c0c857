/*
 * Sets up the switch between walking and driving on the HUD. One hub component holds the on-foot
 * controls, the button that takes the hero into a vehicle and the root of the driving widgets. The
 * interact button's control path is also given to the driving controls as their exit control, so
 * one control serves both ways. hud.controlUI must already be set, since the hub takes its value
 * here.
 */
#include "content/hud/VehicleHud.h"
#include "content/hud/HudShapes.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/OnScreenButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/UIControl.h"
#include "game/vehicles/VehicleBtn.h"
#include "kits/vehicle/controls/OnScreenDrivingControls.h"
#include "kits/vehicle/controls/VehicleControlsHub.h"

namespace content {

void BuildVehicleHud(game::UIControl& hud, engine::RectTransform& root, const HudShapes& shapes) {
    auto& hub = engine::GameObject::Create("VehicleControls", root.GetGameObject())
                    .AddComponent<kits::VehicleControlsHub>();
    hub.onFootControls = hud.controlUI;

    engine::GameObject* interact = hud.actionButtons.interact.Get();
    auto* press = interact ? interact->GetComponent<engine::OnScreenButton>() : nullptr;
    // Without the press only entering by touch is lost: the hub and the driving controls are still
    // made, and style.exitControl keeps its default.
    if (!press) {
        engine::Log::Error(
            "HUD: no vehicle button among the action buttons; vehicles cannot be entered by touch");
    } else {
        auto& button = interact->AddComponent<game::VehicleBtn>();
        button.self = press;
        auto& coverRect = Place("Cover", interact->GetTransform(), {.stretch = true});
        engine::Image& cover = Paint(coverRect, {0.1f, 0.1f, 0.12f, 0.6f});
        cover.sprite = shapes.disc;
        cover.raycastTarget = false;
        button.cover = &cover;
        button.Disable();
        hud.vehicleBtn = &button;
        hub.getInControl = interact;
    }

    kits::OnScreenDrivingStyle style;
    style.round = shapes.disc;
    if (press) style.exitControl = press->controlPath;
    hub.drivingControls = kits::BuildOnScreenDrivingControls(root, hub, style).root;
}

} // namespace content
