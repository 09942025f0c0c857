#pragma once
// Easing curves: how a tween's progress (0 to 1 in time) maps to progress in value. Back and
// elastic curves overshoot, so values outside [0, 1] are expected.
namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The curve tweens use unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// t is clamped to [0, 1]; every curve maps 0 to 0 and 1 to 1.
float EvaluateEase(Ease ease, float t);

} // namespace engine
