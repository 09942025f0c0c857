#pragma once
// Holds the HUD's movement joystick, camera-rotation area and right-hand action cluster, so
// other code can show or hide them together.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class CharacterControlUI : public engine::Component {
public:
    engine::Ref<engine::GameObject> joystick;
    engine::Ref<engine::GameObject> rotationJoystick;
    engine::Ref<engine::GameObject> rightHandControl;
};

} // namespace game
