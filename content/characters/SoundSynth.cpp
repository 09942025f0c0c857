/*
 * Writes sounds into a fixed-length mono buffer. Tone and Noise add to what is already there, so
 * layers mix in any order; Saturate reshapes everything written so far, so its place in the chain
 * matters. Build comes last, as it gives the buffer away.
 */
#include "content/characters/SoundSynth.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthClips.h"
#include <algorithm>
#include <cmath>

namespace content {

namespace {

constexpr float kTau = 6.28318530718f;

// Fade-in times fade-out. At t = 0.25 a decay of 8 leaves exp(-2), about 0.135; with decay 0 and
// length 0.5 the linear fade leaves 0.5.
float Shape(float t, float attack, float length, float decay) {
    const float in = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
    const float out = decay > 0 ? std::exp(-t * decay) : std::max(0.0f, 1.0f - t / length);
    return in * out;
}

} // namespace

SoundSynth& SoundSynth::Tone(float start, float length, float fromHz, float toHz, float amp, float attack,
                             float decay) {
    const size_t s0 = size_t(std::max(0.0f, start) * kRate);
    const size_t n = size_t(length * kRate);
    float phase = 0;
    for (size_t i = 0; i < n && s0 + i < samples.size(); ++i) {
        const float t = float(i) / kRate;
        // Summing the phase step by step keeps the wave unbroken while the frequency glides.
        phase += kTau * (fromHz + (toHz - fromHz) * t / length) / kRate;
        samples[s0 + i] += amp * Shape(t, attack, length, decay) * std::sin(phase);
    }
    return *this;
}

SoundSynth& SoundSynth::Noise(float start, float length, float amp, float decay, float smoothing,
                              std::uint32_t seed) {
    const size_t s0 = size_t(std::max(0.0f, start) * kRate);
    const size_t n = size_t(length * kRate);
    float low = 0;
    // A burst running past the buffer's end is cut off there.
    for (size_t i = 0; i < n && s0 + i < samples.size(); ++i) {
        const float t = float(i) / kRate;
        low = low * smoothing +
              engine::SynthClips::Noise(std::uint32_t(i) * 2654435761u + seed) * (1 - smoothing);
        // Smoothing takes energy away; give it back so `amp` means about the same either way.
        samples[s0 + i] += amp * Shape(t, 0.001f, length, decay) * low * (1 + 2 * smoothing);
    }
    return *this;
}

SoundSynth& SoundSynth::Saturate(float drive) {
    // Dividing by tanh(drive) keeps a full-scale sample at 1; drive must not be 0.
    for (float& s : samples)
        s = std::tanh(s * drive) / std::tanh(drive);
    return *this;
}

engine::AudioClip& SoundSynth::Build(const std::string& name) {
    for (float& s : samples)
        s = std::clamp(s, -1.0f, 1.0f);
    return engine::AudioClip::Create(name, std::move(samples), kRate, 1);
}

} // namespace content
