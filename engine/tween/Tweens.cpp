/*
 * Builds the ready-made tweens and hands them to the tween system. Plain values go through
 * Property, which wraps a getter and a setter for one owner; rotations and jumps have classes of
 * their own because their path isn't a straight blend of two values. Capture fixes the start and
 * end, and Apply works out each value from those alone, so nothing adds up from frame to frame.
 */
#include "engine/tween/Tweens.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>
#include <cmath>

namespace engine {

namespace {

class RotateTween : public Tween {
public:
    RotateTween(Transform& t, const Vector3& to, float d, RotateMode m, bool isLocal)
        : Tween(d), transform(&t), given(to), mode(m), local(isLocal) {
        // With the transform as target, Render kills the tween once it is destroyed instead of
        // calling Apply, which uses the Ref untested.
        SetTarget(&t);
    }

protected:
    void Capture() override {
        Transform& t = *transform;
        const Quaternion q = local ? t.LocalRotation() : t.Rotation();
        const Vector3 e = local ? t.LocalEulerAngles() : t.EulerAngles();
        const Vector3 target = relative ? e + given : given;
        if (from) {
            startEuler = target, endEuler = e;
            startQ = QuatFromEuler(target), endQ = q;
        } else {
            startEuler = e, endEuler = target;
            startQ = q, endQ = QuatFromEuler(target);
        }
    }
    void Apply(float k, int increments) override {
        Quaternion q;
        if (mode == RotateMode::FastBeyond360) {
            // Angles keep whole turns that a quaternion loses: 0 to 720 at k 0.25 gives 180. Loops
            // add to k, so 0 to 90 with 2 increments at k 0.5 gives 225.
            q = QuatFromEuler(startEuler + (endEuler - startEuler) * (k + float(increments)));
        } else {
            Quaternion b = endQ;
            // b and -b are the same rotation, but the sign also sets which way the increments
            // below turn.
            if (glm::dot(startQ, b) < 0) b = -b; // the short way round
            // The clamp makes curves that overshoot stop at the ends here, unlike in the mode
            // above.
            q = glm::normalize(glm::slerp(startQ, b, std::clamp(k, 0.0f, 1.0f)));
            // The turn from start to b, repeated once per finished loop: 90 degrees with 2
            // increments puts 180 on top of q.
            if (increments != 0)
                q = glm::normalize(glm::pow(b * glm::inverse(startQ), float(increments)) * q);
        }
        if (local)
            transform->SetLocalRotation(q);
        else
            transform->SetRotation(q);
    }

private:
    Ref<Transform> transform;
    Vector3 given, startEuler{0}, endEuler{0};
    Quaternion startQ{1, 0, 0, 0}, endQ{1, 0, 0, 0};
    RotateMode mode;
    bool local;
};

class JumpTween : public Tween {
public:
    JumpTween(Transform& t, const Vector3& to, float h, int n, float d, bool isLocal)
        : Tween(d), transform(&t), given(to), height(h), jumps(std::max(1, n)), local(isLocal) {
        SetTarget(&t);
    }

protected:
    void Capture() override {
        const Vector3 p = local ? transform->LocalPosition() : transform->Position();
        start = p;
        end = relative ? p + given : given;
    }
    void Apply(float k, int increments) override {
        Vector3 p = start + (end - start) * (k + float(increments));
        // One parabola per hop, peaking at `height` above the straight line.
        const float hop = k * float(jumps);
        // Position within the current hop, from 0 to 1. From k 1 on it is held at 0, so a curve
        // that overshoots doesn't start another hop.
        const float f = k >= 1.0f ? 0.0f : hop - std::floor(hop);
        // The factor is 0 at both ends of a hop and 1 in the middle: 2 jumps at k 0.25 give f 0.5
        // and the full height.
        p.y += height * 4.0f * f * (1.0f - f);
        if (local)
            transform->SetLocalPosition(p);
        else
            transform->SetPosition(p);
    }

private:
    Ref<Transform> transform;
    Vector3 given, start{0}, end{0};
    float height;
    int jumps;
    bool local;
};

template <class T, class Owner, class Get, class Set>
PropertyTween<T>& Property(Owner& owner, Get get, Set set, const T& to, float duration) {
    // Both lambdas dereference this Ref untested, so they may run only while the owner lives.
    Ref<Owner> ref(&owner);
    return Tweens::To<T>([ref, get] { return get(*ref); }, [ref, set](const T& v) { set(*ref, v); }, to,
                         duration, &owner);
}

} // namespace

Tween& Tweens::Move(Transform& t, const Vector3& to, float d) {
    return Property<Vector3>(
        t, [](Transform& x) { return x.Position(); },
        [](Transform& x, const Vector3& v) { x.SetPosition(v); }, to, d);
}

Tween& Tweens::LocalMove(Transform& t, const Vector3& to, float d) {
    return Property<Vector3>(
        t, [](Transform& x) { return x.LocalPosition(); },
        [](Transform& x, const Vector3& v) { x.SetLocalPosition(v); }, to, d);
}

Tween& Tweens::AnchorPos(RectTransform& t, const Vector2& to, float d) {
    return Property<Vector2>(
        t, [](RectTransform& x) { return x.AnchoredPosition(); },
        [](RectTransform& x, const Vector2& v) { x.SetAnchoredPosition(v); }, to, d);
}

Tween& Tweens::Rotate(Transform& t, const Vector3& to, float d, RotateMode mode) {
    return TweenSystem::Get().Add<RotateTween>(t, to, d, mode, false);
}

Tween& Tweens::LocalRotate(Transform& t, const Vector3& to, float d, RotateMode mode) {
    return TweenSystem::Get().Add<RotateTween>(t, to, d, mode, true);
}

Tween& Tweens::Scale(Transform& t, const Vector3& to, float d) {
    return Property<Vector3>(
        t, [](Transform& x) { return x.LocalScale(); },
        [](Transform& x, const Vector3& v) { x.SetLocalScale(v); }, to, d);
}

Tween& Tweens::Jump(Transform& t, const Vector3& to, float height, int jumps, float d) {
    return TweenSystem::Get().Add<JumpTween>(t, to, height, jumps, d, false);
}

Tween& Tweens::LocalJump(Transform& t, const Vector3& to, float height, int jumps, float d) {
    return TweenSystem::Get().Add<JumpTween>(t, to, height, jumps, d, true);
}

// Writes alpha alone, while Color below writes all four channels; when both run on one graphic,
// the one stepped later decides alpha.
Tween& Tweens::Fade(Graphic& g, float alpha, float d) {
    return Property<float>(
        g, [](Graphic& x) { return x.color.a; }, [](Graphic& x, const float& a) { x.color.a = a; }, alpha, d);
}

Tween& Tweens::Fade(CanvasGroup& g, float alpha, float d) {
    return Property<float>(
        g, [](CanvasGroup& x) { return x.alpha; }, [](CanvasGroup& x, const float& a) { x.alpha = a; }, alpha,
        d);
}

Tween& Tweens::Color(Graphic& g, const engine::Color& to, float d) {
    return Property<engine::Color>(
        g, [](Graphic& x) { return x.color; }, [](Graphic& x, const engine::Color& c) { x.color = c; }, to,
        d);
}

Tween& Tweens::FillAmount(Image& image, float to, float d) {
    return Property<float>(
        image, [](Image& x) { return x.FillAmount(); }, [](Image& x, const float& v) { x.SetFillAmount(v); },
        to, d);
}

Tween& Tweens::Value(float from, float to, float d, std::function<void(float)> set) {
    // The shared float starts at from, where Capture reads it, and lives as long as the two
    // lambdas that hold it.
    auto value = std::make_shared<float>(from);
    return To<float>([value] { return *value; },
                     [value, set = std::move(set)](const float& v) {
                         *value = v;
                         if (set) set(v);
                     },
                     to, d);
}

Tween& Tweens::Value(int from, int to, float d, std::function<void(int)> set) {
    auto value = std::make_shared<float>(float(from));
    return To<float>([value] { return *value; },
                     [value, set = std::move(set)](const float& v) {
                         *value = v;
                         // Blended as a float and rounded to the nearest, halves away from zero: 0
                         // to 10 at k 0.26 gives 3. It is called on every step, even if the whole
                         // number hasn't changed.
                         if (set) set(int(std::lround(v)));
                     },
                     float(to), d);
}

} // namespace engine
