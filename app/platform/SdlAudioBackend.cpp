/*
 * Plays the mixer's sound through an SDL device. The open function starts the audio subsystem,
 * makes the backend, opens the device paused and stores its id and real rate; Start then lets SDL
 * call back for samples on its own thread.
 */
#include "app/platform/SdlAudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include <SDL2/SDL.h>

namespace app {

namespace {

class SdlAudioBackend : public engine::AudioBackend {
public:
    SdlAudioBackend(engine::AudioMixer& m, int rate) : mixer(m), sampleRate(rate) {}
    // Closing the device first ends the callbacks, which use this object and the mixer. A failed
    // open also ends here, with device 0, and gives back the subsystem.
    ~SdlAudioBackend() override {
        if (device) SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    const char* Name() const override { return "sdl"; }
    bool DrivesPlayback() const override { return true; }
    int SampleRate() const override { return sampleRate; }
    void Start() override { SDL_PauseAudioDevice(device, 0); }

    static void Callback(void* self, Uint8* stream, int len) {
        auto* b = static_cast<SdlAudioBackend*>(self);
        // A stereo float frame is 8 bytes, so 8192 bytes ask for 1024 frames.
        b->mixer.Mix(reinterpret_cast<float*>(stream), len / int(2 * sizeof(float)), b->sampleRate);
    }

    engine::AudioMixer& mixer;
    SDL_AudioDeviceID device = 0;
    int sampleRate;
};

} // namespace

std::unique_ptr<engine::AudioBackend> OpenSdlAudioBackend(engine::AudioMixer& mixer, int sampleRate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning("no sound: the audio system did not start ({})", SDL_GetError());
        return nullptr;
    }
    // The backend is made first so the callback has a stable address before the device runs.
    auto backend = std::make_unique<SdlAudioBackend>(mixer, sampleRate);
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = backend.get();
    // Only the rate may differ from the request; SDL converts the rest, so Callback can count on
    // stereo floats.
    const SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        engine::Log::Warning("no sound: no output device ({})", SDL_GetError());
        return nullptr;
    }
    backend->device = id;
    backend->sampleRate = have.freq;
    return backend;
}

} // namespace app
