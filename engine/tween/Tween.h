#pragma once
// One animated change of a value over time. A tween waits its delay, takes its start value
// when it begins, runs its loops and completes; it can be paused, rewound, restarted and
// played backwards. Hold it with Ref<Tween>: a killed tween (by default, one that completed)
// reads null once the tween system drops it. A tween whose target is destroyed ends quietly.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include <cstdint>
#include <functional>

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };

class Tween : public Object {
public:
    using Callback = std::function<void()>;

    Tween() : Object("Tween") {}

    Tween& SetEase(Ease e) { return ease = e, *this; }
    Tween& SetDelay(float seconds);
    // -1 loops forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Unscaled tweens run on real frame time, so they keep going while the game is paused.
    Tween& SetUnscaled(bool on = true) { return unscaled = on, *this; }
    Tween& SetTimeScale(float scale);
    Tween& SetAutoKill(bool on) { return autoKill = on, *this; }
    // The end value is an offset from the start value.
    Tween& SetRelative(bool on = true) { return relative = on, *this; }
    // Runs from the given value to the current one; the target jumps there at once. Call
    // SetRelative first when the given value is an offset.
    Tween& From();
    // The object whose death ends the tween and that KillTweensOf finds it by.
    Tween& SetTarget(Object* target);

    Tween& OnStart(Callback cb) { return onStart = std::move(cb), *this; }
    // Each time it goes from paused to playing.
    Tween& OnPlay(Callback cb) { return onPlay = std::move(cb), *this; }
    Tween& OnUpdate(Callback cb) { return onUpdate = std::move(cb), *this; }
    Tween& OnStepComplete(Callback cb) { return onStepComplete = std::move(cb), *this; }
    // Once each time the tween reaches its end playing forward.
    Tween& OnComplete(Callback cb) { return onComplete = std::move(cb), *this; }
    // When it is rewound or comes back to its start playing backwards.
    Tween& OnRewind(Callback cb) { return onRewind = std::move(cb), *this; }
    Tween& OnKill(Callback cb) { return onKill = std::move(cb), *this; }

    void Play();
    void Pause() { playing = false; }
    void TogglePause();
    void PlayForward();
    void PlayBackwards();
    // Back to the start values, paused.
    void Rewind(bool includeDelay = true);
    // From the start, forwards.
    void Restart(bool includeDelay = true);
    // Straight to the end, raising OnComplete (infinite loops jump to the end of this loop).
    void Complete();
    // To `seconds` into the whole timeline (loops included), playing or paused.
    void Goto(float seconds, bool andPlay = false);
    void Kill(bool complete = false);

    bool IsActive() const { return !killed; }
    bool IsPlaying() const { return playing && !killed; }
    bool IsBackwards() const { return backwards; }
    bool IsComplete() const;
    bool IsUnscaled() const { return unscaled; }
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    float ElapsedPercentage(bool includeLoops = true) const;
    int CompletedLoops() const;
    int Loops() const { return loops; }
    float DelayTime() const { return delay; }
    float TimeScale() const { return timeScale; }
    Object* Target() const { return target.Get(); }
    bool HasTarget() const { return hasTarget; }

    // Advances by `dt` seconds of its clock (before its own time scale); the tween system
    // calls this every frame.
    void Advance(float dt);

protected:
    explicit Tween(float duration);
    // Reads the start value from the target and works out the end value.
    virtual void Capture() = 0;
    // Sets the target to the value at eased progress `k`, shifted by `increments` whole
    // changes (incremental loops).
    virtual void Apply(float k, int increments) = 0;
    bool relative = false;
    bool from = false;

private:
    bool TargetGone() const { return hasTarget && !target.Get(); }
    void EnsureStarted();
    void Render();
    void ReachEnd();
    void ReachStart();
    void StartPlaying();

    float duration = 0;
    float delay = 0;
    double delayElapsed = 0;
    double position = 0; // seconds into the whole timeline
    float timeScale = 1;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool unscaled = false;
    bool autoKill = true;
    bool playing = true;
    bool backwards = false;
    bool captured = false;
    bool started = false;
    bool killed = false;
    bool completedForward = false;
    int lastLoop = 0;
    Ref<Object> target;
    bool hasTarget = false;
    Callback onStart, onPlay, onUpdate, onStepComplete, onComplete, onRewind, onKill;
};

} // namespace engine
