/*
 * Routes music, effects and haptics through one lazily created object. Start brings the music in
 * line with its stored setting and then listens for preference changes, while effects and haptics
 * read their settings at each request and so need no listener.
 */
#include "game/core/audio/GlobalAudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/AddressedService.h"
#include "game/core/ExtraDataManager.h"
#include "game/core/audio/AudioSettings.h"

namespace game {

GlobalAudioManager& GlobalAudioManager::Instance() {
    if (!_instance) _instance = &CreateAddressedService<GlobalAudioManager>(Address);
    return *_instance;
}

bool GlobalAudioManager::HaveInstance() {
    return bool(_instance);
}

void GlobalAudioManager::Awake() {
    // Registering here lets Instance() find this object however it came to be, instead of creating
    // another.
    _instance = this;
    engine::DontDestroyOnLoad(GetGameObject());
}

void GlobalAudioManager::Start() {
    if (engine::AudioSource* m = music.Get()) {
        // Stopping first silences a channel that is already sounding when the setting is not 1.
        m->Stop();
        if (AudioSettings::Value(AudioSettings::Music) == 1) m->Play();
    } else {
        engine::Log::Error("sound service \"{}\" has no music channel", GetGameObject().Name());
    }
    prefChanged = ExtraDataManager::Instance().NewPrefValue.Connect(
        [this](const std::string& name, int value) { OnPrefChange(name, value); });
}

void GlobalAudioManager::OnPrefChange(const std::string& name, int value) {
    // Music alone keeps sounding between requests, so it is the one setting whose change must act
    // at once.
    if (name != AudioSettings::Music) return;
    engine::AudioSource* m = music.Get();
    if (!m) return;
    if (value == 1)
        m->Play();
    else
        m->Stop();
}

void GlobalAudioManager::PlaySound(engine::AudioClip* clip) {
    if (AudioSettings::Value(AudioSettings::Sfx) == 0) return;
    if (!clip || !SingleAudio) {
        engine::Log::Warning("one-shot sound dropped: {}", clip ? "no one-shot channel" : "no clip");
        return;
    }
    SingleAudio->PlayOneShot(clip);
}

void GlobalAudioManager::PlaySound(engine::AudioClip* clip, engine::AudioSource* source, bool forced) {
    if (AudioSettings::Value(AudioSettings::Sfx) == 0) return;
    if (!clip || !source) {
        engine::Log::Warning("sound dropped: {}", clip ? "no audio source" : "no clip");
        return;
    }
    // This test comes before the clip is assigned, so a refused request leaves the source's
    // current clip untouched.
    if (source->IsPlaying() && !forced) return;
    source->clip = clip;
    source->Play();
}

void GlobalAudioManager::ChangeMusic(engine::AudioClip* clip) {
    engine::AudioSource* m = music.Get();
    if (!m) {
        engine::Log::Warning("music change dropped: no music channel");
        return;
    }
    m->clip = clip;
    m->Play();
}

void GlobalAudioManager::ResetMusic() {
    // With no original clip assigned, this puts a null clip on the music channel.
    ChangeMusic(originalMusic.Get());
}

void GlobalAudioManager::DoHaptic(sdk::HapticPattern type) {
    if (AudioSettings::Value(AudioSettings::Vibration) != 1) return;
    sdk::HapticsSdk::Get().Play(type);
}

} // namespace game
