#pragma once
// A tween of any value that can be read, written and blended (floats, vectors, colours):
// the shape behind moves, scales, fades, fills and free value tweens.
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include <functional>

namespace engine {

inline float BlendUnclamped(float a, float b, float k) {
    return a + (b - a) * k;
}
inline Vector2 BlendUnclamped(const Vector2& a, const Vector2& b, float k) {
    return a + (b - a) * k;
}
inline Vector3 BlendUnclamped(const Vector3& a, const Vector3& b, float k) {
    return a + (b - a) * k;
}
inline Color BlendUnclamped(const Color& a, const Color& b, float k) {
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}
inline Color operator+(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline Color operator-(const Color& a, const Color& b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline Color operator*(const Color& a, float k) {
    return {a.r * k, a.g * k, a.b * k, a.a * k};
}

template <class T> class PropertyTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    PropertyTween(Getter get, Setter set, T endValue, float duration)
        : Tween(duration), getter(std::move(get)), setter(std::move(set)), given(endValue) {}

    const T& StartValue() const { return start; }
    const T& EndValue() const { return end; }
    // Changes the target value; a running tween heads there from where it started.
    void ChangeEndValue(const T& v) {
        given = v;
        end = relative ? start + v : v;
    }

protected:
    void Capture() override {
        const T current = getter();
        if (from) {
            end = current;
            start = relative ? current + given : given;
        } else {
            start = current;
            end = relative ? current + given : given;
        }
    }
    void Apply(float k, int increments) override {
        T v = BlendUnclamped(start, end, k);
        if (increments != 0) v = v + (end - start) * float(increments);
        setter(v);
    }

private:
    Getter getter;
    Setter setter;
    T given;
    T start{};
    T end{};
};

} // namespace engine
