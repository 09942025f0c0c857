#include "content/vehicles/VehicleClips.h"
#include "content/characters/SharedParts.h"
#include "content/characters/SoundSynth.h"
#include "engine/audio/SynthClips.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace content {

namespace {

constexpr float kTau = 6.28318530718f;
constexpr int kRate = SoundSynth::kRate;

struct EngineVoice {
    float firing; // Hz of the firing pulse at idle; the loop holds whole periods of it
    float rasp;   // share of the upper harmonics
    float rumble; // share of the low growl under it
};

EngineVoice VoiceOf(VehicleType type) {
    switch (type) {
    case VehicleType::SmallCar:
        return {36, 0.35f, 0.25f};
    case VehicleType::SportsCar:
        return {44, 0.6f, 0.35f};
    case VehicleType::Van:
        return {26, 0.25f, 0.5f};
    case VehicleType::Scooter:
        return {60, 0.7f, 0.1f};
    case VehicleType::Motorbike:
        return {48, 0.55f, 0.3f};
    case VehicleType::Saloon:
    case VehicleType::PoliceCar:
        break;
    }
    return {32, 0.3f, 0.35f};
}

// One second of a steady engine: every partial has a whole number of periods in it, and the
// roughness is noise repeated per firing, so the end meets the start without a click.
engine::AudioClip& MakeEngineLoop(const std::string& name, const EngineVoice& v) {
    const int samples = kRate;
    const int firing = int(std::round(v.firing));
    const int period = kRate / firing;
    std::vector<float> out(size_t(samples), 0.0f);
    for (int i = 0; i < samples; ++i) {
        const float t = float(i) / kRate;
        const float f = float(firing);
        float s = 0.55f * std::sin(kTau * f * t);
        s += v.rasp * (0.3f * std::sin(kTau * 2 * f * t) + 0.18f * std::sin(kTau * 3 * f * t) +
                       0.1f * std::sin(kTau * 5 * f * t));
        s += v.rumble * 0.4f * std::sin(kTau * std::round(f / 2) * t);
        // Each firing starts hard and dies away.
        const float phase = float(i % period) / float(period);
        s *= 0.7f + 0.3f * std::exp(-phase * 4);
        s += 0.12f * v.rasp * engine::SynthClips::Noise(std::uint32_t(i % period) * 2654435761u + 7);
        out[size_t(i)] = std::clamp(s * 0.6f, -1.0f, 1.0f);
    }
    return engine::AudioClip::Create(name, std::move(out), kRate, 1);
}

engine::AudioClip& Cached(const std::string& name, auto make) {
    return SharedParts::Get().Find<engine::AudioClip>("Sound/" + name, make);
}

} // namespace

engine::AudioClip& EngineLoopClip(VehicleType type) {
    const VehicleTuning& t = TuningFor(type);
    const std::string name = std::string("Engine") + t.name;
    return Cached(name, [&]() -> engine::AudioClip& { return MakeEngineLoop(name, VoiceOf(type)); });
}

engine::AudioClip& HornClip(VehicleType type) {
    const bool bike = TuningFor(type).bike;
    const bool heavy = type == VehicleType::Van;
    const std::string name = bike ? "HornBike" : heavy ? "HornVan" : "HornCar";
    return Cached(name, [&]() -> engine::AudioClip& {
        // Two reeds a third apart, each a whole number of periods in the second, so it loops.
        const float low = bike ? 520.0f : heavy ? 300.0f : 400.0f, high = low * 1.25f;
        std::vector<float> out(static_cast<size_t>(kRate));
        for (size_t i = 0; i < out.size(); ++i) {
            const float t = float(i) / kRate;
            const float s = 0.35f * std::sin(kTau * low * t) + 0.28f * std::sin(kTau * high * t);
            out[i] = std::tanh(s * 1.8f) / std::tanh(1.8f);
        }
        return engine::AudioClip::Create(name, std::move(out), kRate, 1);
    });
}

engine::AudioClip& DoorOpenClip() {
    return Cached("DoorOpen", []() -> engine::AudioClip& {
        // The latch clicks, then the hinge creaks a little.
        return SoundSynth(0.35f)
            .Noise(0, 0.03f, 0.7f, 120, 0.2f, 31)
            .Tone(0.02f, 0.3f, 700, 520, 0.08f, 0.02f, 8)
            .Build("DoorOpen");
    });
}

engine::AudioClip& DoorCloseClip() {
    return Cached("DoorClose", []() -> engine::AudioClip& {
        // A dull slam and the latch catching.
        return SoundSynth(0.4f)
            .Noise(0, 0.25f, 0.9f, 22, 0.75f, 32)
            .Tone(0, 0.2f, 110, 60, 0.6f, 0.001f, 20)
            .Noise(0.06f, 0.03f, 0.4f, 100, 0.1f, 33)
            .Saturate(1.5f)
            .Build("DoorClose");
    });
}

} // namespace content
