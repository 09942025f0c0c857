#pragma once
// A TrueType face rasterised into glyph atlases, one per pixel size, baked on first use and
// kept to a small number so a HUD with animated text sizes cannot grow memory without bound.
#include "app/gl/GlObjects.h"
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace app::gl {

struct Glyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0; // quad relative to the pen on the baseline, y down
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float advance = 0;
};

struct GlyphPage {
    int pixelSize = 0;
    int atlasSize = 0;
    float ascent = 0, descent = 0, lineGap = 0; // descent is negative
    std::vector<std::uint8_t> bitmap;           // atlasSize², one byte of coverage a pixel
    std::vector<Glyph> glyphs;                  // by slot, see FontFace::Slot
    GlTexture texture;                          // uploaded by the UI renderer on first draw
    std::uint64_t lastUse = 0;

    float LineHeight() const { return ascent - descent + lineGap; }
};

class FontFace {
public:
    static constexpr int kMaxPages = 12;
    static constexpr int kMaxPixelSize = 160;

    FontFace();
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool Load(const std::string& path, std::string& error);
    bool Loaded() const { return !fontData.empty(); }

    // The page for a size in pixels (rounded, clamped to 4..kMaxPixelSize). Pages stay put
    // until Trim, so quads laid out in a frame can point at them.
    GlyphPage& Page(float pixelSize);
    // Between frames: drops the least recently used pages beyond kMaxPages.
    void Trim();
    int PageCount() const { return int(pages.size()); }
    // The glyph slot of a code point; characters the atlas lacks map to '?'.
    static int Slot(char32_t codepoint);
    static int SlotCount();

private:
    struct StbInfo;
    std::string fontData;
    std::unique_ptr<StbInfo> info;
    std::vector<std::unique_ptr<GlyphPage>> pages;
    std::uint64_t useCounter = 0;
    bool Bake(GlyphPage& page);
};

// Decodes one UTF-8 sequence at `i` and advances past it; malformed bytes read as U+FFFD.
char32_t NextCodepoint(std::string_view text, size_t& i);

} // namespace app::gl
