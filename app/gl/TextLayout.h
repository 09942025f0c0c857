#pragma once
// Lays out styled text in a box: spans of differing size and colour, inline icons sized to the
// text around them, word wrap, explicit line breaks and alignment.
#include "app/gl/FontFace.h"
#include "app/gl/UiGeometry.h"
#include "engine/core/Math.h"
#include <span>
#include <string_view>
#include <vector>

namespace app::gl {

struct TextSpan {
    std::string_view text;
    float size = 16;
    engine::Color color;
    // An inline icon instead of text: drawn as a square of the span's size on the baseline.
    bool icon = false;
    unsigned iconTexture = 0;
    UiRect iconUv{0, 0, 1, 1};
    FontFace* face = nullptr; // another face (bold, italic) instead of the layout's own
};

enum class AlignX { Left, Center, Right };
enum class AlignY { Top, Middle, Bottom };

struct TextBox {
    UiRect rect;
    AlignX alignX = AlignX::Left;
    AlignY alignY = AlignY::Top;
    bool wrap = true;
    float lineSpacing = 1;
};

struct TextQuad {
    UiRect rect;
    UiRect uv;
    engine::Color color;
    GlyphPage* page = nullptr; // null for an icon
    unsigned iconTexture = 0;
};

struct TextMetrics {
    float width = 0;  // widest line
    float height = 0; // all lines
    int lines = 0;
};

// Appends the quads of the laid-out text to `out` (which it does not clear) and returns the
// size the text takes.
TextMetrics LayoutText(FontFace& font, std::span<const TextSpan> spans, const TextBox& box,
                       std::vector<TextQuad>& out);

} // namespace app::gl
