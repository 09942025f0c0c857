#pragma once
// The hero's traversal as the template sets it up: the glide and grapple tuning, what the hook
// can catch, the glider and the hook's claw, and the footstep, wind and hook sounds.
namespace engine {
class GameObject;
}

namespace game {
class ExtraPlayerControl;
}

namespace content {

void SetUpTraversal(game::ExtraPlayerControl& control, engine::GameObject& camera);

} // namespace content
