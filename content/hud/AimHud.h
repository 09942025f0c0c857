#pragma once
// The HUD's aiming pieces: the lock zone with the crosshair (gun reticle and hook reticle), the
// sniper scope, and the faces of the aim, attack and switch-weapon buttons.
namespace engine {
class RectTransform;
}

namespace kits {
class ItemManager;
}

namespace game {
class UIControl;
}

namespace content {

struct HudShapes;

// Builds under the HUD's `root` after its controls; `playerItems` is the hero's item manager,
// whose weapons the buttons and the reticle's recoil follow.
void BuildAimHud(game::UIControl& hud, engine::RectTransform& root, const HudShapes& shapes,
                 kits::ItemManager* playerItems);

} // namespace content
