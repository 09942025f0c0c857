#pragma once
// Where the mixer's sound goes. The null backend has no device: playback is timed by the
// frame clock. The SDL backend pulls mixed samples from the mixer on its audio thread.
#include <memory>
#include <string>

namespace engine {

class AudioMixer;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    // True when a device consumes the mix (and so advances the voices by itself).
    virtual bool DrivesPlayback() const = 0;
    virtual int SampleRate() const = 0;
};

class NullAudioBackend : public AudioBackend {
public:
    const char* Name() const override { return "null"; }
    bool DrivesPlayback() const override { return false; }
    int SampleRate() const override { return 44100; }
};

// Opens the default output device; null with a log line when there is none.
std::unique_ptr<AudioBackend> OpenSdlAudioBackend(AudioMixer& mixer, int sampleRate = 48000);

} // namespace engine
