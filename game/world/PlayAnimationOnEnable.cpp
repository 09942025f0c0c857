#include "game/world/PlayAnimationOnEnable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void PlayAnimationOnEnable::Awake() {
    if (!animator) animator = GetComponentInChildren<engine::Animator>(true);
    if (!animator) engine::Log::Warning("pose on enable \"{}\" has no animator", GetGameObject().Name());
}

void PlayAnimationOnEnable::OnEnable() {
    if (!animator) return;
    animator->SetEnabled(true);
    animator->Play(stateName, -1, 0);
    if (disableAnimatorOnFinish) StartRoutine(HoldFirstPose());
}

engine::Routine PlayAnimationOnEnable::HoldFirstPose() {
    co_await engine::EndOfFrame{};
    if (!animator) co_return;
    // Enabled after the animators ran this frame, it has not been posed yet; a zero step poses
    // it and, had it run, changes nothing.
    animator->Step(0);
    animator->SetEnabled(false);
}

} // namespace game
