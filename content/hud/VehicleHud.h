#pragma once
// The HUD's driving parts: the vehicle button (the action cluster's interact button, with the
// cover that lies over it while no door is in reach), the on-screen pedals and steering, and
// the controls hub that switches between them and the on-foot controls.
namespace engine {
class RectTransform;
}

namespace game {
class UIControl;
}

namespace content {

struct HudShapes;

// After the on-screen controls: needs hud.controlUI and hud.actionButtons.interact.
void BuildVehicleHud(game::UIControl& hud, engine::RectTransform& root, const HudShapes& shapes);

} // namespace content
