/*
 * Rasterises a TrueType font into glyph atlases in main memory, one page per pixel size, and
 * decodes the UTF-8 text whose characters are looked up in them. Load has to succeed before a page
 * can hold real glyphs; Page then bakes a size on its first request and hands back the cached page
 * afterwards. Slot and Bake walk the same range table in the same order, so a slot number means
 * the same character on each page. Trim evicts by the use stamps that Page writes.
 */
#include "app/gl/FontFace.h"
#include "engine/core/FileRead.h"
#include <algorithm>
#include <cmath>
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#include <stb_truetype.h>

namespace app::gl {

namespace {

struct Range {
    char32_t first;
    int count;
};
// Latin text, typographic punctuation, the currency signs and arrows a HUD shows.
constexpr Range kRanges[] = {{0x20, 95}, {0xA0, 96}, {0x2010, 0x17}, {0x20AC, 1}, {0x2190, 4}, {0x2605, 2}};

} // namespace

struct FontFace::StbInfo {
    stbtt_fontinfo font;
};

FontFace::FontFace() = default;
FontFace::~FontFace() = default;

int FontFace::SlotCount() {
    int n = 0;
    for (const Range& r : kRanges)
        n += r.count;
    return n;
}

// Slots follow the table order, so a range starts at the sum of the counts before it: U+00E9 is 95
// + (0xE9 - 0xA0) = 168.
int FontFace::Slot(char32_t cp) {
    int base = 0;
    for (const Range& r : kRanges) {
        if (cp >= r.first && cp < r.first + char32_t(r.count)) return base + int(cp - r.first);
        base += r.count;
    }
    return '?' - 0x20;
}

bool FontFace::Load(const std::string& path, std::string& error) {
    engine::FileText file = engine::ReadBoundedFile(path, engine::FileCap::kAsset);
    if (!file || file.text->empty()) {
        error = "cannot read the font " + (file ? path + ": the file is empty" : file.error);
        return false;
    }
    // stb keeps pointing into the bytes, so they move into the face before parsing.
    fontData = std::move(*file.text);
    auto parsed = std::make_unique<StbInfo>();
    // Taken after the move, since moving a string can put its characters at another address.
    const auto* data = reinterpret_cast<const unsigned char*>(fontData.data());
    if (!stbtt_InitFont(&parsed->font, data, stbtt_GetFontOffsetForIndex(data, 0))) {
        fontData.clear();
        error = "not a TrueType font: " + path;
        return false;
    }
    info = std::move(parsed);
    // Pages baked from an earlier font would keep showing its shapes.
    pages.clear();
    return true;
}

GlyphPage& FontFace::Page(float pixelSize) {
    const int px = std::clamp(int(std::lround(pixelSize)), 4, kMaxPixelSize);
    ++useCounter;
    for (auto& p : pages)
        if (p->pixelSize == px) {
            p->lastUse = useCounter;
            return *p;
        }
    auto page = std::make_unique<GlyphPage>();
    page->pixelSize = px;
    page->lastUse = useCounter;
    Bake(*page);
    // Pages sit behind unique_ptr, so references handed out earlier survive the vector growing.
    pages.push_back(std::move(page));
    return *pages.back();
}

void FontFace::Trim() {
    while (int(pages.size()) > kMaxPages) {
        auto oldest = std::min_element(pages.begin(), pages.end(),
                                       [](const auto& a, const auto& b) { return a->lastUse < b->lastUse; });
        pages.erase(oldest);
    }
}

bool FontFace::Bake(GlyphPage& page) {
    page.glyphs.assign(size_t(SlotCount()), Glyph{});
    if (!info) return false;
    const float scale = stbtt_ScaleForPixelHeight(&info->font, float(page.pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info->font, &ascent, &descent, &gap);
    page.ascent = float(ascent) * scale;
    page.descent = float(descent) * scale;
    page.lineGap = float(gap) * scale;

    const unsigned oversample = page.pixelSize <= 24 ? 2 : 1;
    std::vector<stbtt_packedchar> packed(page.glyphs.size());
    for (int size = page.pixelSize <= 24 ? 256 : 512; size <= 4096; size *= 2) {
        page.atlasSize = size;
        // Each retry starts from a blank bitmap and packs all ranges again.
        page.bitmap.assign(size_t(size) * size_t(size), 0);
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, page.bitmap.data(), size, size, 0, 1, nullptr)) return false;
        stbtt_PackSetOversampling(&pc, oversample, 1);
        bool ok = true;
        int base = 0;
        for (const Range& r : kRanges) {
            if (!stbtt_PackFontRange(&pc, reinterpret_cast<const unsigned char*>(fontData.data()), 0,
                                     float(page.pixelSize), int(r.first), r.count, packed.data() + base))
                ok = false; // the atlas is full: bake again into a larger one
            // Advances even after a failed range, so the packed glyphs stay in step with Slot.
            base += r.count;
        }
        stbtt_PackEnd(&pc);
        if (ok) break;
    }
    const float inv = 1.0f / float(page.atlasSize);
    for (size_t i = 0; i < packed.size(); ++i) {
        const stbtt_packedchar& c = packed[i];
        // The quad is in screen pixels while the texture rectangle covers the oversampled pixels,
        // so small sizes have about two texels across per screen pixel. An x0 of 64 in a 256 atlas
        // becomes u = 0.25.
        page.glyphs[i] = Glyph{c.xoff,
                               c.yoff,
                               c.xoff2,
                               c.yoff2,
                               float(c.x0) * inv,
                               float(c.y0) * inv,
                               float(c.x1) * inv,
                               float(c.y1) * inv,
                               c.xadvance};
    }
    return true;
}

// The caller must keep `i` below the length of the text, as the first byte is read unchecked.
char32_t NextCodepoint(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    auto cont = [&](size_t k) { return k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80; };
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len = (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 0;
    // A missing continuation byte sets the length to 0, which also ends this loop.
    for (int k = 1; k < len; ++k)
        if (!cont(i + size_t(k))) len = 0;
    if (len == 0) {
        // Skips only the bad lead byte, so decoding can pick up again at the next one.
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    char32_t cp = b0 & (0x7F >> len);
    for (int k = 1; k < len; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3F);
    i += size_t(len);
    return cp;
}

} // namespace app::gl
