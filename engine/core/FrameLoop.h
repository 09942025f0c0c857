#pragma once
// The order of one frame, written down once. Engine::Frame runs these phases in this order.
namespace engine {

enum class FramePhase {
    Input,      // main-thread queue, then systems' OnInput (devices, replay)
    FixedSteps, // as many as scaled time demands: FixedUpdate, then systems' OnFixedStep
                // (physics step, trigger and collision callbacks)
    Start,      // Start of components that have not started yet
    Update,
    Routines,   // routines waiting on frames, seconds, conditions or other routines
    PostUpdate, // systems' OnPostUpdate: tweens, animators
    LateUpdate,
    Render,     // systems' OnPreRender and OnRender, then OnGUI (the overlay)
    EndOfFrame, // routines waiting for the end of the frame, systems' OnEndOfFrame
    Destroy,    // deferred destroys
    SceneLoad,  // a requested scene load, then preferences are flushed
};

inline constexpr int kFramePhaseCount = 11;

} // namespace engine
