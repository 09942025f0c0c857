/*
 * Raises two events for each animation event it is handed while active, and on enabling makes sure
 * that an animator below its object has a relay pointing back here.
 */
#include "kits/character/motor/AnimatorEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace kits {

namespace {
// Sits beside an animator below the receiver's object and hands its events up.
class AnimatorEventRelay : public engine::Component, public engine::IAnimationEventReceiver {
public:
    engine::Ref<AnimatorEventReceiver> receiver;
    void OnAnimationEvent(const engine::AnimationEvent& e) override {
        // The relay stays in place when the receiver is disabled, so the receiver's own active
        // check is what drops events then.
        if (AnimatorEventReceiver* r = receiver.Get()) r->OnAnimationEvent(e);
    }
};
} // namespace

void AnimatorEventReceiver::OnAnimationEvent(const engine::AnimationEvent& e) {
    if (!IsActiveAndEnabled()) return;
    onAnimationEvent.Raise(e.functionName);
    onAnimationEventData.Raise(e);
}

void AnimatorEventReceiver::OnEnable() {
    if (GetComponent<engine::Animator>()) return;
    engine::Animator* a = GetGameObject().GetComponentInChildren<engine::Animator>();
    if (!a) return;
    AnimatorEventRelay* relay = a->GetComponent<AnimatorEventRelay>();
    // Enabling again reuses the earlier relay; a second one would raise each event twice.
    if (!relay) relay = &a->GetGameObject().AddComponent<AnimatorEventRelay>();
    relay->receiver = this;
}

void AnimatorEventReceiver::OnDisable() {}

} // namespace kits
