#pragma once
// A rectangle in window pixels with the origin at the top-left, as the HUD batcher draws.
namespace app::gl {

struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;
    float Right() const { return x + w; }
    float Bottom() const { return y + h; }
};

} // namespace app::gl
