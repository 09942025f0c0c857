#pragma once
// The hero's driving as the template sets it up: the part that takes him into vehicles, with
// his own parts that rest while he drives, and the driving camera beside his follow camera on
// the main camera, off until he takes a wheel.
namespace engine {
class GameObject;
}

namespace game {
class ExtraPlayerControl;
}

namespace content {

void SetUpDriving(game::ExtraPlayerControl& control, engine::GameObject& camera);

} // namespace content
