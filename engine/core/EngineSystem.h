#pragma once
// A piece of the engine (physics, input, tweens, rendering) that takes part in the frame loop.
// Systems are called in the order they were created, at the phases of FrameLoop.h.
namespace engine {

class Scene;
class GameObject;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnInput() {}
    virtual void OnFixedStep() {}  // after every component's FixedUpdate of the step
    virtual void OnPostUpdate() {} // after Update and the routines: tweens, animators
    virtual void OnPreRender() {}  // cameras and visibility
    virtual void OnRender() {}     // drawing, then the overlay pass
    virtual void OnEndOfFrame() {}
    virtual void OnSceneLoaded(Scene&) {}
    virtual void OnSceneUnloading(Scene&) {}
};

} // namespace engine
