#pragma once
// Opens a panel by playing the tween on its object forward and closes it by playing it back;
// the tween waits for these calls instead of starting by itself, and survives its completion.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenAnimation.h"

namespace game {

class OpenCloseAnim : public engine::Component {
public:
    engine::Ref<engine::TweenAnimation> anim; // the one on this object, found before the first frame

    // Nothing happens when the object has no tween animation.
    void Open();
    void Close();

    void Start() override { Find(); }

private:
    // Callers may open the panel in the frame it was made, before its first frame.
    engine::TweenAnimation* Find();
    bool looked = false;
};

} // namespace game
