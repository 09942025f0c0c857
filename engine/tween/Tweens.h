#pragma once
// The ready-made tweens: moves, rotations, scales, jumps, fades, fills, colours and free
// values. Each starts playing at once, is owned by the tween system and targets the object it
// changes, so destroying that object ends it and KillTweensOf finds it.
#include "engine/core/Math.h"
#include "engine/tween/PropertyTween.h"
#include "engine/tween/TweenSystem.h"
#include <functional>

namespace engine {

class Transform;
class RectTransform;
class Graphic;
class CanvasGroup;
class Image;

// Fast takes the shortest way to the target rotation; FastBeyond360 turns through the Euler
// angles as given, so 0 to 720 spins twice.
enum class RotateMode { Fast, FastBeyond360 };

class Tweens {
public:
    static Tween& Move(Transform& t, const Vector3& to, float duration);
    static Tween& LocalMove(Transform& t, const Vector3& to, float duration);
    static Tween& AnchorPos(RectTransform& t, const Vector2& to, float duration);
    static Tween& Rotate(Transform& t, const Vector3& eulerTo, float duration,
                         RotateMode mode = RotateMode::Fast);
    static Tween& LocalRotate(Transform& t, const Vector3& eulerTo, float duration,
                              RotateMode mode = RotateMode::Fast);
    static Tween& Scale(Transform& t, const Vector3& to, float duration);
    static Tween& Scale(Transform& t, float to, float duration) { return Scale(t, Vector3(to), duration); }
    // Arcs to `to` in `jumps` hops of `height` over the whole duration.
    static Tween& Jump(Transform& t, const Vector3& to, float height, int jumps, float duration);
    static Tween& LocalJump(Transform& t, const Vector3& to, float height, int jumps, float duration);

    static Tween& Fade(Graphic& g, float alpha, float duration);
    static Tween& Fade(CanvasGroup& g, float alpha, float duration);
    static Tween& Color(Graphic& g, const engine::Color& to, float duration);
    static Tween& FillAmount(Image& image, float to, float duration);

    // Free values, handed to `set` every step; the int form rounds to the nearest.
    static Tween& Value(float from, float to, float duration, std::function<void(float)> set);
    static Tween& Value(int from, int to, float duration, std::function<void(int)> set);
    // Any readable, writable value; pass the owner as target so its death ends the tween.
    template <class T>
    static PropertyTween<T>& To(std::function<T()> get, std::function<void(const T&)> set, const T& to,
                                float duration, Object* target = nullptr) {
        auto& t = TweenSystem::Get().Add<PropertyTween<T>>(std::move(get), std::move(set), to, duration);
        t.SetTarget(target);
        return t;
    }

    static int KillTweensOf(const Object& target, bool complete = false) {
        return TweenSystem::Get().KillTweensOf(target, complete);
    }
    static bool IsTweening(const Object& target) { return TweenSystem::Get().IsTweening(target); }
};

} // namespace engine
