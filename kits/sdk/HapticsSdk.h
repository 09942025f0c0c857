#pragma once
// The haptics SDK: named feedback patterns played on the gamepads' rumble motors in the window
// and recorded in every run, so a headless test can read what the player would have felt.
#include "engine/core/EngineSystem.h"
#include <deque>
#include <memory>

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

// Motor strengths (0 to 1) and how long they run.
struct HapticFeel {
    float lowFrequency = 0;
    float highFrequency = 0;
    int milliseconds = 0;
};
HapticFeel FeelOf(HapticPattern pattern);

struct HapticRecord {
    HapticPattern pattern;
    double time;        // real seconds since start
    int devicesReached; // gamepads that rumbled
};

// Something that rumbles: the gamepads in the window.
class RumbleDevice {
public:
    virtual ~RumbleDevice() = default;
    // Returns how many devices played it.
    virtual int Rumble(const HapticFeel& feel) = 0;
};
// The connected gamepads; none when the gamepad subsystem cannot start.
std::unique_ptr<RumbleDevice> MakeGamepadRumble();

class HapticsSdk : public engine::EngineSystem {
public:
    HapticsSdk();
    static HapticsSdk& Get();

    void Play(HapticPattern pattern);
    void SetDevice(std::unique_ptr<RumbleDevice> next) { device = std::move(next); }
    bool HasDevice() const { return device != nullptr; }
    // The most recent patterns played, oldest first.
    const std::deque<HapticRecord>& Played() const { return played; }

private:
    static constexpr size_t kKept = 256;
    std::unique_ptr<RumbleDevice> device;
    std::deque<HapticRecord> played;
};

} // namespace sdk
