/*
 * Maps progress from 0 to 1 onto easing curves. Most families are written once as an "in" curve;
 * the "out" form mirrors it and InOut joins two half-size copies. Bounce is the exception, built
 * from its "out" form. Back and elastic curves leave the 0 to 1 range on the way, so callers must
 * accept such values.
 */
#include "engine/tween/Ease.h"
#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
// Sets how far the back curve overshoots: about 10 percent of the range.
constexpr float kBack = 1.70158f;

// Four arcs of one parabola, each shifted to meet its neighbour at height 1, with low points at
// 0.75, 0.9375 and 0.984375 between bounces. The comma shifts t before the height is computed: t =
// 0.5 gives 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}

// Runs the curve at double speed to half height, then its mirror image. With a square, 0.25 gives
// 0.125 and 0.75 gives 0.875.
template <class In> float InOut(float t, In in) {
    return t < 0.5f ? in(2 * t) * 0.5f : 1 - in(2 - 2 * t) * 0.5f;
}
} // namespace

float EvaluateEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Exact ends matter because some formulas miss them: expo at 0 would give 2^-10, about 0.001,
    // and leave a small jump.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Returns a function for the given power; n is captured by value because the inner function
    // outlives this call.
    auto pow = [](float n) { return [n](float x) { return std::pow(x, n); }; };
    auto sine = [](float x) { return 1 - std::cos(x * kPi / 2); };
    auto expo = [](float x) { return std::pow(2.0f, 10 * x - 10); };
    auto circ = [](float x) { return 1 - std::sqrt(1 - x * x); };
    auto back = [](float x) { return x * x * ((kBack + 1) * x - kBack); };
    // A sine with a period of 0.3 whose swing doubles every 0.1 and reaches exactly 1 at the end.
    auto elastic = [](float x) {
        return -std::pow(2.0f, 10 * x - 10) * std::sin((x * 10 - 10.75f) * (2 * kPi / 3));
    };
    auto bounce = [](float x) { return 1 - OutBounce(1 - x); };
    // Turns the curve half a turn about its centre: for a square, 0.25 gives 1 - 0.75 * 0.75 =
    // 0.4375.
    auto out = [t](auto in) { return 1 - in(1 - t); };
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return sine(t);
    case Ease::OutSine:
        return out(sine);
    case Ease::InOutSine:
        return InOut(t, sine);
    case Ease::InQuad:
        return pow(2)(t);
    case Ease::OutQuad:
        return out(pow(2));
    case Ease::InOutQuad:
        return InOut(t, pow(2));
    case Ease::InCubic:
        return pow(3)(t);
    case Ease::OutCubic:
        return out(pow(3));
    case Ease::InOutCubic:
        return InOut(t, pow(3));
    case Ease::InQuart:
        return pow(4)(t);
    case Ease::OutQuart:
        return out(pow(4));
    case Ease::InOutQuart:
        return InOut(t, pow(4));
    case Ease::InQuint:
        return pow(5)(t);
    case Ease::OutQuint:
        return out(pow(5));
    case Ease::InOutQuint:
        return InOut(t, pow(5));
    case Ease::InExpo:
        return expo(t);
    case Ease::OutExpo:
        return out(expo);
    case Ease::InOutExpo:
        return InOut(t, expo);
    case Ease::InCirc:
        return circ(t);
    case Ease::OutCirc:
        return out(circ);
    case Ease::InOutCirc:
        return InOut(t, circ);
    case Ease::InBack:
        return back(t);
    case Ease::OutBack:
        return out(back);
    case Ease::InOutBack:
        return InOut(t, back);
    case Ease::InElastic:
        return elastic(t);
    case Ease::OutElastic:
        return out(elastic);
    case Ease::InOutElastic:
        return InOut(t, elastic);
    case Ease::InBounce:
        return bounce(t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return InOut(t, bounce);
    }
    // Reached only by a value that matches no case, which is then treated as linear.
    return t;
}

} // namespace engine
