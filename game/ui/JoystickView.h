#pragma once
// Draws an on-screen joystick: the knob sits off the base's centre by the joystick's value,
// out to `travel` (canvas units) at full value, and the joystick reads a drag to that rim as
// full, whatever the screen's size. The knob brightens while a finger holds it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/OnScreenJoystick.h"

namespace engine {
class Image;
class RectTransform;
} // namespace engine

namespace game {

class JoystickView : public engine::Component {
public:
    engine::Ref<engine::OnScreenJoystick> joystick;
    engine::Ref<engine::RectTransform> knob;
    engine::Ref<engine::Image> knobImage;
    float travel = 110;
    engine::Color idleColor{1, 1, 1, 0.55f};
    engine::Color heldColor{1, 1, 1, 0.9f};

    void LateUpdate() override;
};

} // namespace game
