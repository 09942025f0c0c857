#pragma once
// A speaker on an object: it plays its clip (restarting it, looping if asked) and any number
// of overlapping one-shots. Disabling or destroying it silences it.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioSource : public Component {
public:
    Ref<AudioClip> clip;
    float volume = 1.0f; // 0 to 1
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    // Plays `clip` from its start, replacing what the source itself was playing.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays `oneShot` over whatever already sounds here; the source's clip is untouched.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);
    // Its clip or any of its one-shots is sounding.
    bool IsPlaying() const;
    // Seconds into its own clip.
    float Time() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    AudioMixer::VoiceId voice = 0;
    bool warnedNoClip = false;
};

} // namespace engine
