#include "content/hud/HudShapes.h"
#include "engine/render/Texture.h"
#include <algorithm>
#include <cmath>

namespace content {

namespace {

constexpr int kSize = 128;

// Coverage of a pixel by the band of radii [inner, outer], one pixel of soft edge each side.
template <class Alpha> engine::Texture& Round(const char* name, Alpha alpha) {
    engine::Texture& t = engine::Texture::Create(name, kSize, kSize);
    const float c = kSize / 2.0f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float r = std::hypot(float(x) + 0.5f - c, float(y) + 0.5f - c);
            t.SetPixel(x, y, {1, 1, 1, std::clamp(alpha(r), 0.0f, 1.0f)});
        }
    return t;
}

} // namespace

HudShapes HudShapes::Make() {
    const float outer = kSize / 2.0f - 1;
    engine::Texture& disc = Round("HudDisc", [&](float r) { return outer - r; });
    const float width = kSize * 0.06f;
    engine::Texture& ring =
        Round("HudRing", [&](float r) { return std::min(outer - r, r - (outer - width)); });
    return {&engine::Sprite::Create("HudDisc", disc), &engine::Sprite::Create("HudRing", ring)};
}

} // namespace content
