#pragma once
// Replays the tween on a button's object each time the button is clicked (a press bounce).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenAnimation.h"

namespace game {

class ButtonAnimOnClick : public engine::Component {
public:
    engine::Ref<engine::TweenAnimation> anim; // the one on this object, found before the first frame

    void Start() override;

private:
    engine::Connection onClick;
};

} // namespace game
