#pragma once
// The HUD's pause button and the pause menu panel this component sits on: pausing shows the
// panel and slows the stage to a near stop, resuming hides it, the menu button leaves the stage.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include <vector>

namespace game {

class PauseMenuUI : public engine::Component {
public:
    engine::Ref<engine::Button> pauseButton, resumeButton, menuButton, backBtn;

    void Awake() override;

    void OnPauseButton();
    void OnResumeButton();
    void OnMenuButton();

private:
    std::vector<engine::Connection> clicks;
};

} // namespace game
