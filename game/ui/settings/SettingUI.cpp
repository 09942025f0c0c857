/*
 * Ties the two buttons to Open and Close, with the click sound in the button handlers so that
 * calls from code stay silent.
 */
#include "game/ui/settings/SettingUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/audio/ClickSound.h"

namespace game {

void SettingUI::Awake() {
    if (openButton)
        openOnClick = openButton->onClick.Connect([this] {
            ClickSound::PlayClick();
            Open();
        });
    if (closeButton)
        closeOnClick = closeButton->onClick.Connect([this] {
            ClickSound::PlayClick();
            Close();
        });
    if (!openButton || !closeButton || !anim)
        engine::Log::Error("settings window \"{}\" lacks its buttons or its tween", GetGameObject().Name());
    if (anim) anim->PlayBackwards();
}

void SettingUI::Open() {
    // On a closed window this comes before isOpen is set, so MainMenu::ClosePopUp, if a listener
    // calls it, skips this window.
    opening.Raise();
    isOpen = true;
    if (anim) anim->Restart();
}

void SettingUI::Close() {
    isOpen = false;
    if (anim) anim->PlayBackwards();
}

} // namespace game
