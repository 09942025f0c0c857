/*
 * Moves one timeline position and turns it into a loop index and an eased progress, which derived
 * classes receive through Apply. Advance, Complete, Goto, Rewind and Restart change the position
 * and leave the drawing to Render, so the target is set the same way whoever moved it. Capture has
 * to run before the first Apply; EnsureStarted sees to that unless From did it early. Callbacks
 * run in the middle of these steps and may kill the tween, which is why killed is tested so often.
 */
#include "engine/tween/Tween.h"
#include "engine/core/Log.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Frame times add up with rounding error; a tween this close to an end has reached it.
constexpr double kEpsilon = 1e-6;
} // namespace

Tween::Tween(float d) : Object("Tween") {
    // The negated test also catches NaN, for which d < 0 would be false.
    if (!(d >= 0) || std::isinf(d)) {
        Log::Warning("tween duration {} is invalid; it completes at once", d);
        d = 0;
    }
    duration = d;
}

Tween& Tween::SetDelay(float seconds) {
    delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    return *this;
}

Tween& Tween::SetLoops(int n, LoopType type) {
    // Zero counts as one run and any negative number as endless, so loops is either -1 or at least
    // 1.
    loops = n < 0 ? -1 : std::max(1, n);
    // An endless loop of nothing would never end; it completes like a single run.
    if (duration <= 0) loops = 1;
    loopType = type;
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    timeScale = std::isfinite(scale) ? std::max(0.0f, scale) : 1.0f;
    return *this;
}

Tween& Tween::From() {
    // Set first because Capture swaps start and end by it. Marking the tween captured then stops
    // EnsureStarted from reading the target again after Apply has moved it.
    from = true;
    Capture();
    captured = true;
    Apply(EvaluateEase(ease, 0), 0);
    return *this;
}

Tween& Tween::SetTarget(Object* t) {
    target = t;
    hasTarget = t != nullptr;
    return *this;
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return duration;
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return duration * float(loops);
}

int Tween::CompletedLoops() const {
    if (duration <= 0) return completedForward ? 1 : 0;
    const int n = int(std::floor((position + kEpsilon) / duration));
    return loops < 0 ? n : std::min(n, loops);
}

float Tween::Elapsed(bool includeLoops) const {
    if (includeLoops || duration <= 0) return float(position);
    // The loops taken off stop at loops - 1, so a finished tween reports a full loop: duration 2,
    // 3 loops, position 6 gives 6 - 2 * 2 = 2, not 0.
    return float(position -
                 double(std::min(CompletedLoops(), loops < 0 ? CompletedLoops() : loops - 1)) * duration);
}

float Tween::ElapsedPercentage(bool includeLoops) const {
    const float d = Duration(includeLoops);
    if (std::isinf(d)) return 0;
    if (d <= 0) return completedForward ? 1.0f : 0.0f;
    return std::clamp(Elapsed(includeLoops) / d, 0.0f, 1.0f);
}

bool Tween::IsComplete() const {
    return completedForward;
}

void Tween::EnsureStarted() {
    if (!captured) {
        Capture();
        captured = true;
    }
    if (!started) {
        started = true;
        if (onStart) onStart();
    }
}

void Tween::Render() {
    if (TargetGone()) {
        Kill();
        return;
    }
    int loop = 0;
    float t = 0;
    if (duration <= 0) {
        t = completedForward || position > 0 ? 1.0f : 0.0f;
    } else {
        loop = int(std::floor((position + kEpsilon) / duration));
        t = float(std::max(0.0, position - double(loop) * duration) / duration);
        // At the very end the division yields one loop too many: duration 2, 3 loops, position 6
        // gives loop 3, t 0. Stepping back to loop 2 with t 1 shows the end value instead of a
        // fresh start.
        if (loops >= 0 && loop >= loops) {
            loop = loops - 1;
            t = 1;
        }
    }
    const bool crossedForward = loop > lastLoop;
    lastLoop = loop;
    // Odd yoyo loops run back: t 0.25 becomes k 0.75, so an even number of loops finishes on the
    // start value.
    const float k = (loopType == LoopType::Yoyo && loop % 2 == 1) ? 1 - t : t;
    Apply(EvaluateEase(ease, k), loopType == LoopType::Incremental ? loop : 0);
    if (crossedForward && onStepComplete) onStepComplete();
    if (onUpdate && !killed) onUpdate();
}

void Tween::Advance(float frameTime) {
    if (killed) return;
    if (TargetGone()) {
        Kill();
        return;
    }
    if (!playing) return;
    double dt = std::max(0.0, double(frameTime)) * timeScale;
    if (!backwards) {
        if (delayElapsed < delay) {
            delayElapsed += dt;
            if (delayElapsed < delay - kEpsilon) return;
            // Time beyond the delay is passed on: delay 0.5 reached with 0.53 leaves a first step
            // of 0.03.
            dt = std::max(0.0, delayElapsed - delay);
            delayElapsed = delay;
        }
        EnsureStarted();
        if (killed) return;
        position += dt;
        const double total = Duration(true);
        if (position >= total - kEpsilon) {
            position = total;
            Render();
            ReachEnd();
            return;
        }
        Render();
    } else {
        EnsureStarted();
        if (killed) return;
        position -= dt;
        if (position <= kEpsilon) {
            position = 0;
            Render();
            ReachStart();
            return;
        }
        Render();
    }
}

void Tween::ReachEnd() {
    if (killed) return;
    playing = false;
    if (!completedForward) {
        completedForward = true;
        if (onStepComplete) onStepComplete();
        if (onComplete) onComplete();
    }
    if (autoKill && !killed) Kill();
}

void Tween::ReachStart() {
    if (killed) return;
    playing = false;
    completedForward = false;
    if (onRewind) onRewind();
}

void Tween::StartPlaying() {
    if (playing || killed) return;
    playing = true;
    if (onPlay) onPlay();
}

void Tween::Play() {
    if (killed) return;
    if (!backwards && completedForward) return;
    if (backwards && position <= 0) return;
    StartPlaying();
}

void Tween::TogglePause() {
    if (playing)
        Pause();
    else
        Play();
}

void Tween::PlayForward() {
    if (killed) return;
    backwards = false;
    Play();
}

void Tween::PlayBackwards() {
    if (killed) return;
    backwards = true;
    Play();
}

void Tween::Rewind(bool includeDelay) {
    if (killed) return;
    const bool moved = position > 0 || completedForward;
    if (includeDelay) delayElapsed = 0;
    playing = false;
    completedForward = false;
    position = 0;
    lastLoop = 0;
    // Before a capture the start value is still unread, so there is nothing to put back.
    if (captured) Render();
    if (moved && onRewind && !killed) onRewind();
}

void Tween::Restart(bool includeDelay) {
    if (killed) return;
    if (includeDelay) delayElapsed = 0;
    completedForward = false;
    position = 0;
    lastLoop = 0;
    if (captured) Render();
    if (killed) return;
    backwards = false;
    StartPlaying();
}

void Tween::Complete() {
    if (killed || completedForward) return;
    EnsureStarted();
    if (killed) return;
    // An endless tween goes to the end of its current loop: duration 2 at position 5 gives (2 + 1)
    // * 2 = 6.
    position = loops < 0 ? double(CompletedLoops() + 1) * duration : double(Duration(true));
    Render();
    if (loops < 0) {
        playing = false;
        completedForward = true;
        if (onComplete) onComplete();
        return;
    }
    ReachEnd();
}

void Tween::Goto(float seconds, bool andPlay) {
    if (killed) return;
    EnsureStarted();
    if (killed) return;
    const double total = Duration(true);
    position = std::clamp(std::isfinite(seconds) ? double(seconds) : 0.0, 0.0, total);
    completedForward = position >= total;
    // Matched to the new position first, so that Render sees no crossed loop and the jump raises
    // no step event.
    lastLoop = duration > 0 ? CompletedLoops() : 0;
    Render();
    playing = andPlay && !completedForward;
}

void Tween::Kill(bool complete) {
    if (killed) return;
    if (complete) Complete();
    // Complete may already have killed the tween through autoKill; without this test onKill would
    // run twice.
    if (killed) return;
    killed = true;
    playing = false;
    if (onKill) onKill();
}

} // namespace engine
