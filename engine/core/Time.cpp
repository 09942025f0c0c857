/*
 * Static accessors over the TimeState held by the engine, with real time and dates asked of its
 * Clock at the call. The setters check their input before it reaches that shared state.
 */
#include "engine/core/Time.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
TimeState& S() {
    return Engine::Get().GetTime();
}
} // namespace

double Time::Now() {
    return S().inFixedStep ? S().fixedTime : S().time;
}
float Time::DeltaTime() {
    return float(S().inFixedStep ? S().fixedDeltaTime : S().deltaTime);
}
float Time::UnscaledDeltaTime() {
    return float(S().unscaledDeltaTime);
}
double Time::UnscaledTime() {
    return S().unscaledTime;
}
// Bypasses the stored TimeState::realtime, so the value does not depend on when that field was
// last refreshed.
double Time::RealtimeSinceStartup() {
    return Engine::Get().GetClock().RealSeconds();
}
float Time::FixedDeltaTime() {
    return float(S().fixedDeltaTime);
}
void Time::SetFixedDeltaTime(double step) {
    // A refused step leaves the previous one in force.
    if (step <= 0) {
        Log::Warning("fixed time step must be positive, got {}", step);
        return;
    }
    S().fixedDeltaTime = step;
}
double Time::FixedTime() {
    return S().fixedTime;
}
float Time::TimeScale() {
    return float(S().timeScale);
}
void Time::SetTimeScale(double scale) {
    // Unlike a bad fixed step, a negative scale is replaced: -2 is stored as 0.
    if (scale < 0) {
        Log::Warning("time scale cannot be negative, got {}", scale);
        scale = 0;
    }
    S().timeScale = scale;
}
std::uint64_t Time::FrameCount() {
    return S().frameCount;
}
DateTime Time::Today() {
    return Engine::Get().GetClock().Now().Date();
}
DateTime Time::DateNow() {
    return Engine::Get().GetClock().Now();
}

} // namespace engine
