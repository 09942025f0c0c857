#pragma once
// A tween set up by a designer on an object: what it animates, to which value, for how long,
// how it eases and loops, whether it starts by itself and whether it is thrown away when it
// completes. Panels and buttons restart it, play it forwards and backwards, rewind and pause.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class TweenAnimationType {
    Move,
    LocalMove,
    AnchorPos,
    Rotate,
    LocalRotate,
    Scale,
    Fade,
    Color,
    FillAmount
};

class TweenAnimation : public Component {
public:
    TweenAnimationType animationType = TweenAnimationType::LocalMove;
    // The component to animate; null picks the transform, canvas group, graphic or image of
    // this object as the type needs.
    Ref<Component> target;
    Vector3 endValueV3{0, 0, 0}; // moves, rotations, scales (x, y for anchored positions)
    float endValueFloat = 0;     // fades, fills
    Color endValueColor = Color::White();
    float duration = 1;
    float delay = 0;
    Ease easeType = kDefaultEase;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool isRelative = false;
    bool isFrom = false;
    bool ignoreTimeScale = false;
    bool autoPlay = true; // starts by itself on its first frame
    bool autoKill = true; // is thrown away when it completes

    SimpleEvent onPlay;
    SimpleEvent onComplete;
    SimpleEvent onRewind;
    SimpleEvent onStepComplete;

    void Play();
    void Pause();
    void Restart();
    void PlayForward();
    void PlayBackwards();
    void Rewind();
    void Complete();
    void Kill();
    // The tween, built on first use; null once it was killed or when there is nothing to
    // animate (a content error, logged).
    Tween* GetTween();

    void Update() override;
    void OnDestroy() override;

private:
    Tween* Build();
    Ref<Tween> tween;
    bool built = false;
    bool commanded = false;
    bool autoPlayChecked = false;
};

} // namespace engine
