#pragma once
// The haptics SDK: named feedback patterns played through the engine's rumble (the gamepads the
// window has open) and recorded in every run, so a headless test can read what the player
// would have felt.
#include "engine/core/EngineSystem.h"
#include "engine/input/RumbleSystem.h"
#include <deque>

namespace sdk {

enum class HapticPattern {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};
const char* HapticPatternName(HapticPattern pattern);

// Motor strengths and how long they run for each pattern.
engine::RumbleFeel FeelOf(HapticPattern pattern);

struct HapticRecord {
    HapticPattern pattern;
    double time;        // real seconds since start
    int devicesReached; // gamepads that rumbled
};

class HapticsSdk : public engine::EngineSystem {
public:
    static HapticsSdk& Get();

    void Play(HapticPattern pattern);
    // The most recent patterns played, oldest first.
    const std::deque<HapticRecord>& Played() const { return played; }

private:
    static constexpr size_t kKept = 256;
    std::deque<HapticRecord> played;
};

} // namespace sdk
