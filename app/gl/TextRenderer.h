#pragma once
// Draws laid-out text through the HUD batcher with the game's font.
#include "app/gl/FontFace.h"
#include "app/gl/TextLayout.h"
#include "app/gl/UiBatcher.h"
#include <string>
#include <vector>

namespace app::gl {

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kStyledFontPaths[3] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf"};

class TextRenderer {
public:
    bool Init(const std::string& fontPath, std::string& error) { return font.Load(fontPath, error); }
    // The bold, italic or bold italic face; the regular one when that face is not installed.
    FontFace& Face(bool bold, bool italic);
    TextMetrics Draw(UiBatcher& batcher, std::span<const TextSpan> spans, const TextBox& box);
    TextMetrics Draw(UiBatcher& batcher, std::string_view text, float size, const engine::Color& color,
                     const TextBox& box);
    TextMetrics Measure(std::span<const TextSpan> spans, const TextBox& box);
    FontFace& Font() { return font; }
    void EndFrame();

private:
    FontFace font;
    struct Styled {
        FontFace face;
        bool tried = false;
    };
    Styled styled[3]; // bold, italic, bold italic
    std::vector<TextQuad> quads;
};

} // namespace app::gl
