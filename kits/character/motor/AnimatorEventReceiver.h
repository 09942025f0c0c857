#pragma once
// Takes the character animator's events (footsteps, a strike's hit frame, a reload's end) and
// passes them to the kit's components on the same object; disabled, it passes nothing.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include <string>

namespace kits {

class AnimatorEventReceiver : public engine::Component {
public:
    engine::Event<const std::string&> onAnimationEvent; // the event's function name

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace kits
