#pragma once
// The displays of the HUD's traversal buttons: the jump button's cover and jump or glide icon
// (and its glow while gliding), the hook button's glow and uses left, and the throwable
// button with its count and the video offered when none are left.
namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

namespace game {
class UIControl;
}

namespace content {

struct HudShapes;

// `controls` holds the action buttons; `player` has the kit's throw manager (none: the
// throwable button only shows its count).
void BuildTraversalButtons(game::UIControl& hud, engine::RectTransform& controls, const HudShapes& shapes,
                           engine::GameObject* player);

} // namespace content
