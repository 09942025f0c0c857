#pragma once
// Sounds made from code, so the game has audio without sound files: "click", "purchase",
// "fail", "jump", "hit", "engine" (a seamless loop), "horn" and "music" (a seamless loop).
#include "engine/audio/AudioClip.h"
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class SynthClips {
public:
    // The named clip, made once per engine; null with a log line for an unknown name.
    static AudioClip* Get(std::string_view name);
    static const std::vector<std::string_view>& Names();
    // Repeatable noise in [-1, 1] from a sample index, so code-made sounds are the same every run.
    [[nodiscard]] static float Noise(std::uint32_t sample);
};

} // namespace engine
