/*
 * Computes the built-in sounds from sines, square waves and hashed noise, with no sound files. Get
 * looks a name up in an engine-held cache, and on a miss runs that sound's generator and wraps the
 * samples in a mono clip. The generators take no input and use no random state, so a clip made
 * again has the same samples.
 */
#include "engine/audio/SynthClips.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

namespace engine {

namespace {

constexpr int kRate = 22050;
constexpr float kTau = 6.28318530718f;

std::vector<float> Buffer(float seconds) {
    // The count is truncated: 0.25 s is 5512.5 samples and gives 5512.
    return std::vector<float>(size_t(seconds * kRate), 0.0f);
}

// A straight rise to 1 over the attack, then a straight fall to 0 at the full length. With attack
// 0.3 and length 2, both t = 0.15 and t = 1.15 give 0.5. The small floor avoids dividing by zero
// when the length is no longer than the attack.
float Envelope(float t, float attack, float length) {
    if (t < attack) return t / attack;
    return std::max(0.0f, 1.0f - (t - attack) / std::max(1e-4f, length - attack));
}

// Adds to what the buffer holds, so notes can overlap, and cuts off whatever runs past its end.
// Time counts from the note's own start, so the sine begins at zero.
void Tone(std::vector<float>& b, float start, float length, float freq, float amp, float attack = 0.005f) {
    const size_t s0 = size_t(start * kRate);
    const size_t n = size_t(length * kRate);
    for (size_t i = 0; i < n && s0 + i < b.size(); ++i) {
        const float t = float(i) / kRate;
        b[s0 + i] += amp * Envelope(t, attack, length) * std::sin(kTau * freq * t);
    }
}

std::vector<float> Click() {
    auto b = Buffer(0.04f);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = float(i) / kRate;
        // The decay leaves under 1% of the level at 0.04 s, so the buffer can end there without an
        // audible cut.
        b[i] = (0.5f * std::sin(kTau * 2200 * t) + 0.3f * SynthClips::Noise(std::uint32_t(i))) *
               std::exp(-t * 120);
    }
    return b;
}

std::vector<float> Purchase() {
    auto b = Buffer(0.45f);
    // Each note starts before the one before it has faded, and the last ends with the buffer at
    // 0.45 s.
    Tone(b, 0.00f, 0.15f, 1046.5f, 0.4f);
    Tone(b, 0.10f, 0.15f, 1318.5f, 0.4f);
    Tone(b, 0.20f, 0.25f, 1568.0f, 0.45f);
    return b;
}

std::vector<float> Fail() {
    auto b = Buffer(0.4f);
    Tone(b, 0.0f, 0.18f, 311.1f, 0.45f);
    Tone(b, 0.18f, 0.22f, 233.1f, 0.45f);
    return b;
}

std::vector<float> Jump() {
    auto b = Buffer(0.25f);
    float phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = float(i) / kRate;
        // The pitch glides from 220 to 720 Hz, so phase is summed sample by sample. Multiplying
        // the current frequency by t instead would make the glide twice as steep and end near 1220
        // Hz.
        phase += kTau * (220 + 500 * t / 0.25f) / kRate;
        b[i] = 0.45f * Envelope(t, 0.01f, 0.25f) * std::sin(phase);
    }
    return b;
}

std::vector<float> Hit() {
    auto b = Buffer(0.22f);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = float(i) / kRate;
        // The noise is damped by both exponentials and the 70 Hz tone by one, so at 0.05 s the
        // noise is down to about 6% and the tone to about 41%. The offset 77 starts the noise
        // elsewhere than in Click.
        b[i] = (0.6f * SynthClips::Noise(std::uint32_t(i) + 77) * std::exp(-t * 40) +
                0.5f * std::sin(kTau * 70 * t)) *
               std::exp(-t * 18);
    }
    return b;
}

// Whole cycles of every partial fit in the clip, so the loop has no seam.
std::vector<float> EngineHum() {
    auto b = Buffer(1.0f);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = float(i) / kRate;
        float v = 0;
        for (int h = 1; h <= 6; ++h)
            v += std::sin(kTau * 55.0f * float(h) * t) / float(h);
        // This swell must also complete whole cycles in the clip's one second. It ranges from 0.6
        // to 1, and the partials sum to at most 2.45, so the 0.3 below keeps peaks under 0.74.
        v *= 0.8f + 0.2f * std::sin(kTau * 8 * t);
        b[i] = 0.3f * v;
    }
    return b;
}

std::vector<float> Horn() {
    auto b = Buffer(0.6f);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = float(i) / kRate;
        const float sq =
            (std::sin(kTau * 400 * t) > 0 ? 1.0f : -1.0f) + (std::sin(kTau * 500 * t) > 0 ? 1.0f : -1.0f);
        // The smallest of the three wins: a 20 ms rise, a level of 1, and a fall over the last 50
        // ms. Without it the square waves would start and stop with a click.
        const float env = std::max(0.0f, std::min({t / 0.02f, 1.0f, (0.6f - t) / 0.05f}));
        b[i] = 0.2f * sq * env;
    }
    return b;
}

// Four bars of a chord loop with a bass line and an arpeggio; 8 s, looping cleanly.
std::vector<float> Music() {
    auto b = Buffer(8.0f);
    const float roots[4] = {130.81f, 110.0f, 174.61f, 196.0f}; // C, A, F, G
    // Equal-tempered frequency ratios: 1.2599 is a major third and 1.1892 a minor one, so only the
    // A chord is minor. The 1.4983 below is the fifth.
    const float thirds[4] = {1.2599f, 1.1892f, 1.2599f, 1.2599f};
    for (int bar = 0; bar < 4; ++bar) {
        // A bar lasts 2 s and none of its notes outlast it: the last arpeggio note ends at 1.97 s
        // and the chord fades to zero at 2 s. That is what lets bar four run into bar one.
        const float start = float(bar) * 2.0f;
        const float root = roots[bar];
        for (int beat = 0; beat < 4; ++beat)
            Tone(b, start + float(beat) * 0.5f, 0.45f, root / 2, 0.22f, 0.01f);
        Tone(b, start, 2.0f, root, 0.06f, 0.3f);
        Tone(b, start, 2.0f, root * thirds[bar], 0.05f, 0.3f);
        Tone(b, start, 2.0f, root * 1.4983f, 0.05f, 0.3f);
        const float arp[4] = {1.0f, thirds[bar], 1.4983f, 2.0f};
        for (int n = 0; n < 8; ++n)
            Tone(b, start + float(n) * 0.25f, 0.22f, root * 2 * arp[n % 4], 0.08f, 0.005f);
    }
    return b;
}

class SynthCache : public EngineSystem {
public:
    // The transparent comparator lets Get search by string_view without building a string. The
    // entries are Refs, so one can outlive its clip.
    std::map<std::string, Ref<AudioClip>, std::less<>> clips;
};

} // namespace

// Kept by hand beside the chain of names in Get; a new sound needs an entry in both.
const std::vector<std::string_view>& SynthClips::Names() {
    static const std::vector<std::string_view> names{"click", "purchase", "fail", "jump",
                                                     "hit",   "engine",   "horn", "music"};
    return names;
}

AudioClip* SynthClips::Get(std::string_view name) {
    SynthCache& cache = Engine::Get().GetSystem<SynthCache>();
    if (auto it = cache.clips.find(name); it != cache.clips.end())
        if (AudioClip* c = it->second.Get()) return c;
    std::vector<float> samples;
    if (name == "click")
        samples = Click();
    else if (name == "purchase")
        samples = Purchase();
    else if (name == "fail")
        samples = Fail();
    else if (name == "jump")
        samples = Jump();
    else if (name == "hit")
        samples = Hit();
    else if (name == "engine")
        samples = EngineHum();
    else if (name == "horn")
        samples = Horn();
    else if (name == "music")
        samples = Music();
    else {
        Log::Warning("there is no built-in sound \"{}\"", name);
        return nullptr;
    }
    AudioClip& clip = AudioClip::Create(std::string(name), std::move(samples), kRate, 1);
    cache.clips[std::string(name)] = &clip;
    return &clip;
}

// Mixes the bits of the index by wrapping unsigned arithmetic, so equal indices give equal noise.
// The low 24 bits, which a float holds exactly, are scaled to about -1 to 1; index 0 hashes to 0
// and gives -1.
float SynthClips::Noise(std::uint32_t i) {
    i ^= i >> 16;
    i *= 0x7feb352du;
    i ^= i >> 15;
    i *= 0x846ca68bu;
    i ^= i >> 16;
    return float(i & 0xFFFFFF) / float(0x7FFFFF) - 1.0f;
}

} // namespace engine
