#pragma once
// A call an animation makes at a moment of a state (a foot touching down, a door reaching
// its hinge stop), with the optional arguments the designer gave it.
#include <string>

namespace engine {

struct AnimationEvent {
    float normalizedTime = 0; // 0 at the state's start, 1 at its end
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
};

// Components on an animated object implement this to hear its events.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& e) = 0;
};

} // namespace engine
