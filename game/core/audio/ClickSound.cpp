/*
 * Finds the button once on waking and ties its click to the shared sound.
 */
#include "game/core/audio/ClickSound.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/audio/GlobalAudioManager.h"

namespace game {

void ClickSound::PlayClick() {
    GlobalAudioManager& audio = GlobalAudioManager::Instance();
    // With no click clip assigned, PlaySound drops the request with a warning, unless effects are
    // off.
    audio.PlaySound(audio.buttonClickAudio.Get());
}

void ClickSound::Awake() {
    button = GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error("click sound on \"{}\", which has no button", GetGameObject().Name());
        return;
    }
    onClick = button->onClick.Connect(&ClickSound::PlayClick);
}

} // namespace game
