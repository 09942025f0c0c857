#pragma once
// Plays an object's own sound, for example each time the object is enabled, while sound
// effects are on.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class ExtraAudioManager : public engine::Component {
public:
    bool playOnEnable = false;

    // Plays the object's audio source while "SFX" is 1.
    void Play();
    engine::AudioSource* Source() const { return audioSource.Get(); }

    void Awake() override;
    void OnEnable() override;

private:
    engine::Ref<engine::AudioSource> audioSource;
};

} // namespace game
