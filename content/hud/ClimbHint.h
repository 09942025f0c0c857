#pragma once
// The first climb's hint on the stage HUD, under the top edge of the screen.
namespace engine {
class RectTransform;
}

namespace game {
class ClimbHintUI;
}

namespace content {

game::ClimbHintUI& BuildClimbHint(engine::RectTransform& root);

} // namespace content
