#pragma once
// Takes the character animator's events (footsteps, a strike's hit frame, a reload's end) and
// passes them to the kit's components on the same object; disabled, it passes nothing. An
// animator on this object reaches it directly; for one further down (the model's) it places a
// small relay beside that animator.
#include "engine/anim/AnimationEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include <string>

namespace kits {

class AnimatorEventReceiver : public engine::Component, public engine::IAnimationEventReceiver {
public:
    engine::Event<const std::string&> onAnimationEvent; // the event's function name
    // The whole event, for listeners that need its parameters.
    engine::Event<const engine::AnimationEvent&> onAnimationEventData;

    void OnAnimationEvent(const engine::AnimationEvent& e) override;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace kits
