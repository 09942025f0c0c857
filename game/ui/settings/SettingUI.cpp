#include "game/ui/settings/SettingUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/audio/ClickSound.h"

namespace game {

void SettingUI::Awake() {
    if (openButton)
        openButton->onClick.Add(
            [this] {
                ClickSound::PlayClick();
                Open();
            },
            this);
    if (closeButton)
        closeButton->onClick.Add(
            [this] {
                ClickSound::PlayClick();
                Close();
            },
            this);
    if (!openButton || !closeButton || !anim)
        engine::Log::Error("settings window \"{}\" lacks its buttons or its tween", GetGameObject().Name());
    if (anim) anim->PlayBackwards();
}

void SettingUI::OnDestroy() {
    if (openButton) openButton->onClick.RemoveOwner(this);
    if (closeButton) closeButton->onClick.RemoveOwner(this);
}

void SettingUI::Open() {
    opening.Raise();
    isOpen = true;
    if (anim) anim->Restart();
}

void SettingUI::Close() {
    isOpen = false;
    if (anim) anim->PlayBackwards();
}

} // namespace game
