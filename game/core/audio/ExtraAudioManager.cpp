/*
 * Finds the object's audio source on waking and plays it on request or on enabling, if effects
 * allow.
 */
#include "game/core/audio/ExtraAudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/audio/AudioSettings.h"

namespace game {

void ExtraAudioManager::Awake() {
    audioSource = GetComponent<engine::AudioSource>();
    if (!audioSource)
        engine::Log::Error("\"{}\" plays sounds but has no audio source", GetGameObject().Name());
}

void ExtraAudioManager::OnEnable() {
    if (playOnEnable) Play();
}

void ExtraAudioManager::Play() {
    // Only 1 lets the sound through here, whereas GlobalAudioManager::PlaySound is silenced only
    // by 0.
    if (AudioSettings::Value(AudioSettings::Sfx) != 1) return;
    if (engine::AudioSource* source = audioSource.Get()) source->Play();
}

} // namespace game
