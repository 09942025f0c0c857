#pragma once
// Poses an animated object in one state whenever it is enabled; by default the animator is
// switched off again at the end of that frame, so the object holds the state's first pose
// without the cost of animating.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include <string>

namespace game {

class PlayAnimationOnEnable : public engine::Component {
public:
    engine::Ref<engine::Animator> animator; // found at creation
    std::string stateName;
    bool disableAnimatorOnFinish = true;

    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine HoldFirstPose();
};

} // namespace game
