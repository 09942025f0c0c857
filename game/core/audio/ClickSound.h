#pragma once
// Gives the button on the same object the click sound; windows add it to their buttons at
// run time.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class ClickSound : public engine::Component {
public:
    // The button click of the sound service, as every click sound plays it.
    static void PlayClick();

    void Awake() override;

private:
    engine::Ref<engine::Button> button;
    engine::Connection onClick;
};

} // namespace game
