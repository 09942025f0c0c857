/*
 * Turns the designer's settings into one tween and passes the component's commands on to it.
 * GetTween builds it paused when first needed, by a command or by autoplay on the first Update,
 * and the tween's callbacks come back out as the component's events. Each command sets commanded,
 * even if no tween results, so a script that acts before the first Update takes over from
 * autoplay.
 */
#include "engine/tween/TweenAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {
// An explicit target of the wrong type gives null and isn't replaced by a component of this
// object.
template <class T> T* Pick(Component* explicitTarget, GameObject& self) {
    if (explicitTarget) return dynamic_cast<T*>(explicitTarget);
    return self.GetComponent<T>();
}
} // namespace

Tween* TweenAnimation::Build() {
    // Set before anything can fail, so a failed build is logged once and not tried again.
    built = true;
    Component* explicitTarget = target.Get();
    GameObject& owner = GetGameObject();
    Transform* tr = explicitTarget ? dynamic_cast<Transform*>(explicitTarget) : &owner.GetTransform();
    Tween* t = nullptr;
    switch (animationType) {
    case TweenAnimationType::Move:
        if (tr) t = &Tweens::Move(*tr, endValueV3, duration);
        break;
    case TweenAnimationType::LocalMove:
        if (tr) t = &Tweens::LocalMove(*tr, endValueV3, duration);
        break;
    case TweenAnimationType::AnchorPos:
        if (auto* rt = dynamic_cast<RectTransform*>(tr))
            t = &Tweens::AnchorPos(*rt, Vector2(endValueV3), duration);
        break;
    case TweenAnimationType::Rotate:
        // Angles are blended as plain numbers in this mode, so 0 to 720 makes two full turns.
        if (tr) t = &Tweens::Rotate(*tr, endValueV3, duration, RotateMode::FastBeyond360);
        break;
    case TweenAnimationType::LocalRotate:
        if (tr) t = &Tweens::LocalRotate(*tr, endValueV3, duration, RotateMode::FastBeyond360);
        break;
    case TweenAnimationType::Scale:
        if (tr) t = &Tweens::Scale(*tr, endValueV3, duration);
        break;
    case TweenAnimationType::Fade:
        if (auto* g = Pick<CanvasGroup>(explicitTarget, owner))
            t = &Tweens::Fade(*g, endValueFloat, duration);
        else if (auto* gr = Pick<Graphic>(explicitTarget, owner))
            t = &Tweens::Fade(*gr, endValueFloat, duration);
        break;
    case TweenAnimationType::Color:
        if (auto* g = Pick<Graphic>(explicitTarget, owner)) t = &Tweens::Color(*g, endValueColor, duration);
        break;
    case TweenAnimationType::FillAmount:
        if (auto* img = Pick<Image>(explicitTarget, owner))
            t = &Tweens::FillAmount(*img, endValueFloat, duration);
        break;
    }
    if (!t) {
        Log::Error("tween animation on \"{}\" has nothing of the right kind to animate", owner.Name());
        return nullptr;
    }
    t->SetEase(easeType)
        .SetDelay(delay)
        .SetLoops(loops, loopType)
        .SetUnscaled(ignoreTimeScale)
        .SetAutoKill(autoKill);
    // Has to come before From, which captures the values at once and needs to know whether they
    // are offsets.
    t->SetRelative(isRelative);
    if (isFrom) t->From();
    // Tweens are born playing; pausing here keeps the tween still until a command and lets the
    // first Play raise onPlay.
    t->Pause();
    // The tween can outlive this component (it targets the transform), so it holds a Ref.
    Ref<TweenAnimation> self(this);
    t->OnPlay([self] {
        if (self) self->onPlay.Raise();
    });
    t->OnComplete([self] {
        if (self) self->onComplete.Raise();
    });
    t->OnRewind([self] {
        if (self) self->onRewind.Raise();
    });
    t->OnStepComplete([self] {
        if (self) self->onStepComplete.Raise();
    });
    tween = t;
    return t;
}

Tween* TweenAnimation::GetTween() {
    // A killed tween isn't built again: built stays true, so later commands do nothing.
    if (!built) return Build();
    // IsActive covers the time between the kill and the system dropping the tween.
    return tween.Get() && tween->IsActive() ? tween.Get() : nullptr;
}

void TweenAnimation::Update() {
    if (autoPlayChecked) return;
    autoPlayChecked = true;
    // Decided on the first frame, so other components can switch it off before the first frame.
    if (autoPlay && !commanded) Play();
}

void TweenAnimation::Play() {
    commanded = true;
    if (Tween* t = GetTween()) t->Play();
}
void TweenAnimation::Pause() {
    commanded = true;
    if (Tween* t = GetTween()) t->Pause();
}
void TweenAnimation::Restart() {
    commanded = true;
    if (Tween* t = GetTween()) t->Restart();
}
void TweenAnimation::PlayForward() {
    commanded = true;
    if (Tween* t = GetTween()) t->PlayForward();
}
// At the start this only sets the direction, as there is nothing to play back.
void TweenAnimation::PlayBackwards() {
    commanded = true;
    if (Tween* t = GetTween()) t->PlayBackwards();
}
void TweenAnimation::Rewind() {
    commanded = true;
    if (Tween* t = GetTween()) t->Rewind();
}
void TweenAnimation::Complete() {
    commanded = true;
    if (Tween* t = GetTween()) t->Complete();
}
void TweenAnimation::Kill() {
    commanded = true;
    if (Tween* t = GetTween()) t->Kill();
}

void TweenAnimation::OnDestroy() {
    // Reads the Ref directly, since GetTween could build a tween just to kill it.
    if (Tween* t = tween.Get()) t->Kill();
}

} // namespace engine
