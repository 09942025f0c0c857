#pragma once
// Draws laid-out text through the HUD batcher with the game's font.
#include "app/gl/FontFace.h"
#include "app/gl/TextLayout.h"
#include "app/gl/UiBatcher.h"
#include <string>
#include <vector>

namespace app::gl {

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class TextRenderer {
public:
    bool Init(const std::string& fontPath, std::string& error) { return font.Load(fontPath, error); }
    TextMetrics Draw(UiBatcher& batcher, std::span<const TextSpan> spans, const TextBox& box);
    TextMetrics Draw(UiBatcher& batcher, std::string_view text, float size, const engine::Color& color,
                     const TextBox& box);
    TextMetrics Measure(std::span<const TextSpan> spans, const TextBox& box);
    FontFace& Font() { return font; }
    void EndFrame() { font.Trim(); }

private:
    FontFace font;
    std::vector<TextQuad> quads;
};

} // namespace app::gl
