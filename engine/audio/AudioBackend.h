#pragma once
// Where the mixer's sound goes. The null backend has no device: playback is timed by the
// frame clock. A device backend (the platform's, in the app) pulls mixed samples from the
// mixer on its own thread once started.
#include <memory>
#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    // True when a device consumes the mix (and so advances the voices by itself).
    virtual bool DrivesPlayback() const = 0;
    virtual int SampleRate() const = 0;
    // Begins pulling samples; called once the mixer has switched to this backend.
    virtual void Start() {}
};

class NullAudioBackend : public AudioBackend {
public:
    const char* Name() const override { return "null"; }
    bool DrivesPlayback() const override { return false; }
    int SampleRate() const override { return 44100; }
};

} // namespace engine
