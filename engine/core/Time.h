#pragma once
// Frame and game time. timeScale scales deltaTime, time, game-time waits and the number of
// fixed steps; the unscaled and real-time values ignore it. Inside a fixed step, Now() and
// DeltaTime() give the fixed clock's values.
#include "engine/core/Clock.h"
#include <cstdint>

namespace engine {

struct TimeState {
    double timeScale = 1.0;
    double time = 0;      // scaled game time at the start of the frame
    double deltaTime = 0; // scaled
    double unscaledTime = 0;
    double unscaledDeltaTime = 0;
    double realtime = 0; // real seconds since start, read from the clock
    double fixedDeltaTime = 0.02;
    double fixedTime = 0;
    double maximumDeltaTime = 1.0 / 3.0;
    double fixedAccumulator = 0;
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    [[nodiscard]] static double Now();
    [[nodiscard]] static float DeltaTime();
    [[nodiscard]] static float UnscaledDeltaTime();
    [[nodiscard]] static double UnscaledTime();
    [[nodiscard]] static double RealtimeSinceStartup();
    [[nodiscard]] static float FixedDeltaTime();
    static void SetFixedDeltaTime(double step);
    [[nodiscard]] static double FixedTime();
    [[nodiscard]] static float TimeScale();
    static void SetTimeScale(double scale);
    static std::uint64_t FrameCount();
    // Today's date and time from the engine's clock.
    [[nodiscard]] static DateTime Today();
    [[nodiscard]] static DateTime DateNow();
};

} // namespace engine
