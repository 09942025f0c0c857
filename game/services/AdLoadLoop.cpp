/*
 * Decides when one advert kind may load: outcomes come in through Loaded and Failed, and the load
 * callback goes out from Request or, after a failure, from Tick. Two flags steer it: off is final,
 * and waiting means retryAt is set and Tick must keep being called for the retry to happen.
 */
#include "game/services/AdLoadLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {

void AdLoadLoop::SetWaits(double firstWait, double maxWait) {
    backoff.firstWait = firstWait;
    backoff.maxWait = maxWait;
}

void AdLoadLoop::Request() {
    if (off || waiting) return;
    if (load) load();
}

void AdLoadLoop::Loaded() {
    if (backoff.Failures() > 0)
        engine::Log::Info("mediation: {} loaded again after {} failed loads", kind, backoff.Failures());
    backoff.Reset();
    problem.clear();
    waiting = false;
}

void AdLoadLoop::Failed(const sdk::AdError& error) {
    if (off) return;
    if (error.code == int(sdk::AdErrorCode::NotInitialised) ||
        error.code == int(sdk::AdErrorCode::InvalidRequest)) {
        TurnOff(error.ToString());
        return;
    }
    if (waiting) return; // a load made meanwhile failed too; the running wait covers it
    std::string now = error.ToString();
    if (now != problem) {
        engine::Log::Info("mediation: {} did not load ({}); trying again, waits doubling up to {} s", kind,
                          now, backoff.maxWait);
        problem = std::move(now);
    }
    waiting = true;
    retryAt = engine::Time::RealtimeSinceStartup() + backoff.NextWait();
}

void AdLoadLoop::TurnOff(const std::string& why) {
    if (off) return;
    off = true;
    waiting = false;
    engine::Log::Error("mediation: {} adverts are off: {}", kind, why);
}

void AdLoadLoop::Tick() {
    // The 1e-9 s margin lets a clock value that falls short of retryAt only by rounding count as
    // due.
    if (!waiting || engine::Time::RealtimeSinceStartup() < retryAt - 1e-9) return;
    // Cleared before load, since a load that reports Failed at once would have that failure
    // ignored while waiting is still set.
    waiting = false;
    if (load) load();
}

} // namespace game
