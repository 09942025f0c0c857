#pragma once
// The HUD's vehicle button: usable only while a vehicle's door is in reach; otherwise a cover
// lies over it and a tap does nothing. The button presses the game's interact control.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class OnScreenButton;
} // namespace engine

namespace game {

class VehicleBtn : public engine::Component {
public:
    engine::Ref<engine::Image> cover;
    engine::Ref<engine::OnScreenButton> self;

    void Enable();
    void Disable();
};

} // namespace game
