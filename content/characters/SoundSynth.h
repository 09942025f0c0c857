#pragma once
// Sounds made from code for the characters and their weapons (voices, shots), each made once
// per engine: a short buffer written with swept tones and filtered noise bursts.
#include "content/characters/SharedParts.h"
#include "engine/audio/AudioClip.h"
#include <cstdint>
#include <string>
#include <vector>

namespace content {

class SoundSynth {
public:
    static constexpr int kRate = 22050;

    explicit SoundSynth(float seconds) : samples(size_t(seconds * kRate), 0.0f) {}

    // A tone gliding from one frequency to another, fading in over `attack` and decaying
    // exponentially by `decay` per second (0: a linear fade to the end).
    SoundSynth& Tone(float start, float length, float fromHz, float toHz, float amp, float attack = 0.005f,
                     float decay = 0);
    // A noise burst smoothed by `smoothing` (0: white, towards 1: duller and lower).
    SoundSynth& Noise(float start, float length, float amp, float decay, float smoothing = 0,
                      std::uint32_t seed = 1);
    // Soft clipping, for the crack of a gunshot.
    SoundSynth& Saturate(float drive);

    // The clip kept under `name`, synthesised by `make` (returning a SoundSynth) the first time.
    template <class Make> static engine::AudioClip& Cached(const std::string& name, Make&& make) {
        return SharedParts::Get().Find<engine::AudioClip>(
            "Sound/" + name, [&]() -> engine::AudioClip& { return make().Build(name); });
    }
    // A new clip of what was written.
    engine::AudioClip& Build(const std::string& name);

private:
    std::vector<float> samples;
};

} // namespace content
