#include "engine/ui/Image.h"
#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Maps a point of the unit square (0..1 on both axes) to screen and texture space.
struct QuadMap {
    Vector2 origin, ax, ay; // screen: bottom-left corner and the two edges
    Rect uv;
    Color color;
    UIVertex At(Vector2 k) const {
        return {origin + ax * k.x + ay * k.y, {uv.x + uv.width * k.x, uv.y + uv.height * k.y}, color};
    }
};

Vector2 OnSquareBoundary(float angle) {
    const Vector2 d(std::cos(angle), std::sin(angle));
    const float m = std::max(std::abs(d.x), std::abs(d.y));
    return Vector2(0.5f) + d * (0.5f / m);
}
} // namespace

void Image::SetFillAmount(float amount) {
    fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

Texture* Image::MainTexture() const {
    Sprite* s = sprite.Get();
    return s ? s->texture.Get() : nullptr;
}

void Image::AppendMesh(std::vector<UIVertex>& out) const {
    Vector2 c[4];
    GetRectTransform().ScreenCorners(c);
    const Sprite* s = sprite.Get();
    const QuadMap q{c[0], c[3] - c[0], c[1] - c[0], s ? s->uvRect : Rect{0, 0, 1, 1}, EffectiveColor()};
    auto quad = [&](Vector2 mn, Vector2 mx) {
        const UIVertex a = q.At(mn), b = q.At({mn.x, mx.y}), cc = q.At(mx), d = q.At({mx.x, mn.y});
        for (const UIVertex* v : {&a, &b, &cc, &a, &cc, &d})
            out.push_back(*v);
    };
    if (type == ImageType::Simple || fillAmount >= 1.0f) {
        quad({0, 0}, {1, 1});
        return;
    }
    if (fillAmount <= 0.0f) return;
    switch (fillMethod) {
    case FillMethod::Horizontal:
        if (fillOrigin == 1)
            quad({1 - fillAmount, 0}, {1, 1});
        else
            quad({0, 0}, {fillAmount, 1});
        return;
    case FillMethod::Vertical:
        if (fillOrigin == 1)
            quad({0, 1 - fillAmount}, {1, 1});
        else
            quad({0, 0}, {1, fillAmount});
        return;
    case FillMethod::Radial360: {
        // A fan from the centre, sweeping from the origin side; the square's corners are
        // kept as fan points so that the cut follows the rectangle's edges exactly.
        constexpr float kPi = 3.14159265358979f;
        const float start = -kPi / 2 + float(std::clamp(fillOrigin, 0, 3)) * kPi / 2;
        const float dir = fillClockwise ? -1.0f : 1.0f;
        const float sweep = fillAmount * 2 * kPi;
        const UIVertex centre = q.At({0.5f, 0.5f});
        float prevAngle = start;
        Vector2 prev = OnSquareBoundary(start);
        for (float travelled = 0; travelled < sweep - 1e-6f;) {
            // The next corner along the sweep direction, or the end of the sweep.
            const float rel = std::fmod((prevAngle - kPi / 4) * dir + 4 * kPi, kPi / 2);
            float step = kPi / 2 - rel;
            if (step < 1e-5f) step = kPi / 2;
            step = std::min(step, sweep - travelled);
            const float angle = prevAngle + dir * step;
            const Vector2 next = OnSquareBoundary(angle);
            out.push_back(centre);
            out.push_back(q.At(prev));
            out.push_back(q.At(next));
            prev = next;
            prevAngle = angle;
            travelled += step;
        }
        return;
    }
    }
}

} // namespace engine
