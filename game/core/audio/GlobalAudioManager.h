#pragma once
// The game's one sound service: background music, one-shot sounds, sounds on a caller's own
// source and haptic impacts, each gated by its setting. It survives scene loads, so the music
// carries on across scenes.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "kits/sdk/HapticsSdk.h"
#include <string>
#include <string_view>

namespace game {

class GlobalAudioManager : public engine::Component {
public:
    static constexpr std::string_view Address = "System/PfAudioManager";

    static GlobalAudioManager& Instance();
    static bool HaveInstance();

    engine::Ref<engine::AudioSource> music;       // the music channel
    engine::Ref<engine::AudioSource> SingleAudio; // the one-shot channel
    engine::Ref<engine::AudioClip> originalMusic;
    engine::Ref<engine::AudioClip> buttonClickAudio;
    engine::Ref<engine::AudioClip> buySuccessAudio; // a purchase or unlock went through
    engine::Ref<engine::AudioClip> buyFailedAudio;  // not enough currency

    // Once on the one-shot channel, over whatever sounds there; nothing while "SFX" is 0.
    void PlaySound(engine::AudioClip* clip);
    // Restarts `source` with `clip`; nothing while "SFX" is 0, nor while `source` still sounds
    // unless `forced`.
    void PlaySound(engine::AudioClip* clip, engine::AudioSource* source, bool forced);
    // Puts `clip` on the music channel and plays it, whatever the "music" setting.
    void ChangeMusic(engine::AudioClip* clip);
    // Back to the normal music, also regardless of the setting.
    void ResetMusic();
    // Asks the haptics SDK for the pattern `type` while "Vibration" is 1; the game uses medium
    // impact for hits and heavy impact for a destroyed vehicle.
    void DoHaptic(sdk::HapticPattern type);

    void Awake() override;
    void Start() override;

private:
    void OnPrefChange(const std::string& name, int value);

    engine::Connection prefChanged;
    static inline engine::Ref<GlobalAudioManager> _instance;
};

} // namespace game
