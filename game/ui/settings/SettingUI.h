#pragma once
// The main menu's settings window: its open and close buttons, and the tween that opens it
// when played forward and closes it when played backward.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"

namespace game {

class SettingUI : public engine::Component {
public:
    engine::Ref<engine::Button> openButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::TweenAnimation> anim;

    // Raised as the window starts to open; the main menu closes its other windows on it.
    engine::SimpleEvent opening;

    void Open();
    void Close();
    bool IsOpen() const { return isOpen; }

    void Awake() override;

private:
    bool isOpen = false;
    engine::Connection openOnClick, closeOnClick;
};

} // namespace game
