/*
 * Moves the menu's idle pose on by one for an accepted tap, with a flag and a timed routine that
 * drop further taps until the wait is over.
 */
#include "game/ui/menu/LobbyCharacterPreview.h"
#include "game/core/audio/ClickSound.h"
#include "game/ui/menu/MainMenu.h"

namespace game {

void LobbyCharacterPreview::OnTap() {
    MainMenu* menu = MainMenu::Instance();
    if (!menu || menu->IsPointerOverUIObject() || !canChangePose) return;
    canChangePose = false;
    menu->ChangePose(false);
    ClickSound::PlayClick();
    StartRoutine(CoolDown());
}

engine::Routine LobbyCharacterPreview::CoolDown() {
    co_await engine::WaitForSeconds{changePoseCD};
    canChangePose = true;
}

} // namespace game
