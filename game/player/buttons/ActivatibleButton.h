#pragma once
// Colours an on-screen ability button to say whether its ability is on (the hook out, the
// glide, aim mode); pressing still goes through the button's bound control.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Image;
}

namespace game {

class ActivatibleButton : public engine::Component {
public:
    engine::Color baseColor = engine::Color::White();
    engine::Color activeColor{1.0f, 0.78f, 0.2f, 1.0f};
    engine::Ref<engine::Image> display;

    void Activate();
    void DeActivate();
    bool IsActive() const { return active; }

private:
    bool active = false;
};

} // namespace game
