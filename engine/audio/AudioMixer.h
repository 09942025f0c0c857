#pragma once
// Every sound playing, as voices: a source's main clip or one of its one-shots. Headless, the
// frame clock times them (real time, so pauses of the game do not stop sounds); with a
// device, the device's pull of samples does. Mix renders and advances the voices; it is what
// the device thread calls, and tests can call it to hear the result.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class AudioSource;

class AudioMixer : public EngineSystem {
public:
    AudioMixer();
    ~AudioMixer() override;
    static AudioMixer& Get();

    // Switches to a sound device the platform opened for this mixer; false (and still silent,
    // timed by the clock) when it had none to give.
    bool OpenDevice(std::unique_ptr<AudioBackend> device);
    void CloseDevice();
    const AudioBackend& Backend() const { return *backend; }

    float masterVolume = 1.0f;

    using VoiceId = std::uint64_t;
    VoiceId Start(AudioSource& owner, const AudioClip& clip, bool oneShot, float volumeScale);
    void Stop(VoiceId id);
    void StopAllOf(const AudioSource& owner);
    void SetPaused(VoiceId id, bool paused);
    bool IsPlaying(VoiceId id) const;
    bool IsAnyPlaying(const AudioSource& owner) const;
    // Seconds into the clip, or 0 when the voice is gone.
    float Position(VoiceId id) const;
    int VoiceCount() const;

    // Renders `frames` stereo frames at `sampleRate` into `out` (interleaved) and advances.
    void Mix(float* out, int frames, int sampleRate);
    // Moves the voices on by `seconds` without rendering (no device).
    void Advance(double seconds);

    void OnInput() override;

private:
    struct Voice {
        VoiceId id = 0;
        const AudioSource* owner = nullptr; // identity only; Ref below for liveness
        Ref<AudioSource> ownerRef;
        std::shared_ptr<const ClipData> data;
        double position = 0; // in clip frames
        float volume = 1;    // the source's volume times the one-shot scale
        float volumeScale = 1;
        float pitch = 1;
        bool loop = false;
        bool muted = false;
        bool paused = false;
        bool oneShot = false;
        bool finished = false;
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    void Sync();

    mutable std::mutex mutex; // voices are shared with the device thread
    std::vector<Voice> voices;
    VoiceId nextId = 1;
    std::unique_ptr<AudioBackend> backend;
};

} // namespace engine
