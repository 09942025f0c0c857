/*
 * Shows the hint panel and hides it after showSeconds; a repeated Show replaces the pending hide,
 * so the wait starts afresh.
 */
#include "game/player/ClimbHintUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void ClimbHintUI::Show() {
    if (!panel) {
        engine::Log::Warning("climb hint on \"{}\" has no panel to show", GetGameObject().Name());
        return;
    }
    panel->SetActive(true);
    if (hiding) StopRoutine(hiding);
    hiding = StartRoutine(HideLater());
}

bool ClimbHintUI::Showing() const {
    return panel && panel->ActiveSelf();
}

engine::Routine ClimbHintUI::HideLater() {
    co_await engine::WaitForSeconds{showSeconds};
    if (panel) panel->SetActive(false);
    // Emptied so the next Show has no finished routine to stop.
    hiding = {};
}

} // namespace game
