/*
 * Turns styled spans into positioned quads in three stages. The text is first split into atoms,
 * which are then packed into lines with pen positions relative to the line start. Line heights are
 * summed next, because vertical alignment needs the total before any quad can be placed. Atoms and
 * quads hold raw pointers to glyph pages, so those pages must outlive them.
 */
#include "app/gl/TextLayout.h"
#include <algorithm>

namespace app::gl {

namespace {

enum class AtomKind { Glyph, Icon, Space, Break };

// The span index leads back to colour and icon data, while page supplies the line metrics, even
// for icons and breaks.
struct Atom {
    AtomKind kind;
    int span;
    const Glyph* glyph;
    GlyphPage* page;
    float advance;
    float x = 0; // pen position within the line
};

struct Line {
    size_t first = 0, last = 0; // atoms [first, last)
    float width = 0;
    float ascent = 0, descent = 0, gap = 0;
};

} // namespace

TextMetrics LayoutText(FontFace& font, std::span<const TextSpan> spans, const TextBox& box,
                       std::vector<TextQuad>& out) {
    std::vector<Atom> atoms;
    for (int s = 0; s < int(spans.size()); ++s) {
        const TextSpan& span = spans[size_t(s)];
        GlyphPage& page = (span.face ? *span.face : font).Page(span.size);
        if (span.icon) {
            atoms.push_back({AtomKind::Icon, s, nullptr, &page, span.size});
            continue;
        }
        // The loop has no increment of its own: NextCodepoint moves i past the bytes it reads.
        for (size_t i = 0; i < span.text.size();) {
            const char32_t cp = NextCodepoint(span.text, i);
            if (cp == '\r') continue;
            if (cp == '\n') {
                atoms.push_back({AtomKind::Break, s, nullptr, &page, 0});
                continue;
            }
            const Glyph& g = page.glyphs[size_t(FontFace::Slot(cp))];
            atoms.push_back({cp == ' ' || cp == '\t' ? AtomKind::Space : AtomKind::Glyph, s, &g, &page,
                             cp == '\t' ? g.advance * 4 : g.advance});
        }
    }

    // Greedy wrapping at spaces; a word wider than the box breaks between its characters.
    std::vector<Line> lines;
    Line line;
    float pen = 0;
    bool lineHasWords = false;
    // Closes the current line before atom `end` and starts the next one there. Trailing spaces
    // stay in the line but not in its width, so they do not shift centred or right-aligned text.
    auto finish = [&](size_t end) {
        line.last = end;
        float w = 0;
        for (size_t k = line.first; k < end; ++k)
            if (atoms[k].kind != AtomKind::Space && atoms[k].kind != AtomKind::Break)
                w = std::max(w, atoms[k].x + atoms[k].advance);
        line.width = w;
        lines.push_back(line);
        line = Line{};
        line.first = end;
        pen = 0;
        lineHasWords = false;
    };
    // Without wrapping, or with a box of no width, the limit is too large to reach, so only
    // explicit breaks end lines.
    const float limit = box.wrap && box.rect.w > 0 ? box.rect.w : 1e30f;
    for (size_t i = 0; i < atoms.size();) {
        Atom& a = atoms[i];
        if (a.kind == AtomKind::Break) {
            a.x = pen;
            // The break stays in the line it ends, so a blank line still has an atom to take its
            // height from.
            finish(i + 1);
            ++i;
            continue;
        }
        if (a.kind == AtomKind::Space) {
            a.x = pen;
            pen += a.advance;
            ++i;
            continue;
        }
        // A word is a run of glyphs and icons, even across spans, so a change of style does not
        // allow a wrap. With a limit of 100, a 60 wide word and a 10 wide space put the pen at 70;
        // another 60 wide word would reach 130 and moves to the next line.
        size_t end = i;
        float wordWidth = 0;
        while (end < atoms.size() &&
               (atoms[end].kind == AtomKind::Glyph || atoms[end].kind == AtomKind::Icon))
            wordWidth += atoms[end++].advance;
        // Spaces that ended the previous line are dropped with it.
        if (pen + wordWidth > limit && lineHasWords) finish(i);
        for (size_t k = i; k < end; ++k) {
            // Only a word wider than the limit is split here. With 30 wide characters and a limit
            // of 100, the fourth would end at 120 and starts a new line. The pen > 0 test keeps a
            // character wider than the box from producing empty lines.
            if (pen + atoms[k].advance > limit && pen > 0 && wordWidth > limit) finish(k);
            atoms[k].x = pen;
            pen += atoms[k].advance;
        }
        lineHasWords = true;
        i = end;
    }
    // Runs even with no atoms left, so there is at least one line, and text ending in a line break
    // gets an empty last line.
    finish(atoms.size());

    TextMetrics m;
    m.lines = int(lines.size());
    for (Line& l : lines) {
        for (size_t k = l.first; k < l.last; ++k) {
            const GlyphPage& p = *atoms[k].page;
            l.ascent = std::max(l.ascent, p.ascent);
            l.descent = std::min(l.descent, p.descent);
            l.gap = std::max(l.gap, p.lineGap);
        }
        // An empty line has no atoms to measure, so it takes its height from the layout's font at
        // the last span's size.
        if (l.first == l.last && !spans.empty()) {
            const GlyphPage& p = font.Page(spans.back().size);
            l.ascent = p.ascent;
            l.descent = p.descent;
            l.gap = p.lineGap;
        }
        m.width = std::max(m.width, l.width);
        // Descent is zero or negative, so subtracting it adds height: 15 - (-4) + 1 gives 20.
        m.height += (l.ascent - l.descent + l.gap) * box.lineSpacing;
    }

    float y = box.rect.y;
    if (box.alignY == AlignY::Middle) y += (box.rect.h - m.height) * 0.5f;
    if (box.alignY == AlignY::Bottom) y += box.rect.h - m.height;
    for (const Line& l : lines) {
        float x = box.rect.x;
        // A box of zero width centres the text on its x: at x 100, a 40 wide line starts at 80.
        if (box.alignX == AlignX::Center) x += (box.rect.w - l.width) * 0.5f;
        if (box.alignX == AlignX::Right) x += box.rect.w - l.width;
        const float baseline = y + l.ascent * box.lineSpacing;
        for (size_t k = l.first; k < l.last; ++k) {
            const Atom& a = atoms[k];
            const TextSpan& span = spans[size_t(a.span)];
            if (a.kind == AtomKind::Icon) {
                const float s = span.size;
                // y grows downwards, so a 20 high icon reaches 16 above the baseline and 4 below
                // it.
                out.push_back({{x + a.x, baseline - s * 0.8f, s, s},
                               span.iconUv,
                               span.color,
                               nullptr,
                               span.iconTexture});
            } else if (a.kind == AtomKind::Glyph && a.glyph->x1 > a.glyph->x0) {
                const Glyph& g = *a.glyph;
                out.push_back({{x + a.x + g.x0, baseline + g.y0, g.x1 - g.x0, g.y1 - g.y0},
                               {g.u0, g.v0, g.u1 - g.u0, g.v1 - g.v0},
                               span.color,
                               a.page,
                               0});
            }
        }
        y += (l.ascent - l.descent + l.gap) * box.lineSpacing;
    }
    return m;
}

} // namespace app::gl
