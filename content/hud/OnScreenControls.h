#pragma once
// The HUD's touch controls, laid out as phone action games do: the movement joystick
// bottom-left, the camera-rotation area over the right half, and the action buttons
// bottom-right, each pressing a bound control of its action.
namespace engine {
class RectTransform;
}

namespace game {
class UIControl;
}

namespace content {

struct HudShapes;

// Builds under `controls` (which becomes the HUD's controlUI, holding the CharacterControlUI)
// and registers the action buttons on `hud`.
void BuildOnScreenControls(game::UIControl& hud, engine::RectTransform& controls, const HudShapes& shapes);

} // namespace content
