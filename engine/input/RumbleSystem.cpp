/*
 * Sanitises a rumble request and hands it to the plugged-in motors, or answers 0 when there are
 * none.
 */
#include "engine/input/RumbleSystem.h"
#include "engine/core/Engine.h"
#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float Strength(float v) {
    // Comparisons with NaN are false, so clamp alone would let NaN through.
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
} // namespace

RumbleSystem& RumbleSystem::Get() {
    return Engine::Get().GetSystem<RumbleSystem>();
}

int RumbleSystem::Play(const RumbleFeel& feel) {
    if (!motors) return 0;
    const RumbleFeel safe{Strength(feel.lowFrequency), Strength(feel.highFrequency),
                          std::max(0, feel.milliseconds)};
    return motors->Rumble(safe);
}

} // namespace engine
