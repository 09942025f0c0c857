#pragma once
// Gamepad rumble as the platform offers it. The window client plugs in the motors of the pads
// it has open; headless, or with no pad connected, a rumble reaches no device and says so by
// its count, so callers (the haptics stand-in) can record what was felt.
#include "engine/core/EngineSystem.h"
#include <memory>

namespace engine {

// Motor strengths from 0 to 1 and how long they run.
struct RumbleFeel {
    float lowFrequency = 0;
    float highFrequency = 0;
    int milliseconds = 0;
};

class RumbleMotors {
public:
    virtual ~RumbleMotors() = default;
    // How many devices played it.
    virtual int Rumble(const RumbleFeel& feel) = 0;
};

class RumbleSystem : public EngineSystem {
public:
    static RumbleSystem& Get();

    void SetMotors(std::unique_ptr<RumbleMotors> next) { motors = std::move(next); }
    bool HasMotors() const { return motors != nullptr; }
    // Strengths are clamped to 0..1 (NaN counts as 0), a negative duration to 0; all zero stops
    // the motors. Returns how many devices played it.
    int Play(const RumbleFeel& feel);

private:
    std::unique_ptr<RumbleMotors> motors;
};

} // namespace engine
