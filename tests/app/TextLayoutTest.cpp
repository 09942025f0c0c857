/*
 * Checks how text is broken into lines, aligned and turned into glyph quads, using a real font at
 * its default path; without that font the tests are skipped. Layout appends quads to a shared
 * vector and returns the line count and size, and the tests compare the two. Quads point at glyph
 * pages owned by the font, so trimming pages has to wait until the quads are no longer needed.
 */
#include "app/gl/TextLayout.h"
#include "app/gl/TextRenderer.h"
#include <algorithm>
#include <gtest/gtest.h>

using namespace app::gl;

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        if (!font.Load(kDefaultFontPath, error))
            GTEST_SKIP() << "the DejaVu font is not installed: " << error;
    }
    // Clears the quads of the previous call first, so MinLeft and MaxRight measure this text
    // alone.
    TextMetrics Lay(std::string_view text, TextBox box, float size = 20) {
        quads.clear();
        const TextSpan span{text, size, engine::Color::White()};
        return LayoutText(font, std::span<const TextSpan>(&span, 1), box, quads);
    }
    float MaxRight() const {
        // With no quads this stays hugely negative, so an upper bound checked on it would pass;
        // pair such a check with one on lines or quads.
        float r = -1e9f;
        for (const auto& q : quads)
            r = std::max(r, q.rect.Right());
        return r;
    }
    float MinLeft() const {
        float l = 1e9f;
        for (const auto& q : quads)
            l = std::min(l, q.rect.x);
        return l;
    }
    FontFace font;
    std::vector<TextQuad> quads;
};

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksWordsWiderThanTheBox) {
    const TextMetrics one = Lay("alpha beta gamma", {{0, 0, 1000, 100}});
    EXPECT_EQ(one.lines, 1);
    EXPECT_EQ(quads.size(), 14u); // spaces draw nothing

    // Each word takes roughly a third of the full line, so 45% of its width holds one word but
    // never two: three lines.
    const TextMetrics wrapped = Lay("alpha beta gamma", {{0, 0, one.width * 0.45f, 100}});
    EXPECT_EQ(wrapped.lines, 3);
    EXPECT_LE(MaxRight(), one.width * 0.45f + 0.5f);
    EXPECT_NEAR(wrapped.height, 3 * one.height, 0.5f);

    const TextMetrics broken = Lay("incomprehensibilities", {{0, 0, 60, 100}});
    EXPECT_GT(broken.lines, 2);
    EXPECT_LE(MaxRight(), 60.5f);

    // The box is far narrower than the text, so the single line can come from nothing but wrap
    // being off.
    const TextMetrics unwrapped = Lay("alpha beta gamma", [] {
        TextBox b{{0, 0, 30, 100}};
        b.wrap = false;
        return b;
    }());
    EXPECT_EQ(unwrapped.lines, 1);
}

TEST_F(TextLayoutTest, LineBreaksAndAlignment) {
    // Three breaks make four lines; the empty one between the two adjacent breaks counts.
    EXPECT_EQ(Lay("one\ntwo\n\nfour", {{0, 0, 500, 100}}).lines, 4);

    TextBox box{{100, 50, 400, 200}};
    box.alignX = AlignX::Right;
    box.alignY = AlignY::Bottom;
    const TextMetrics m = Lay("right", box);
    // The box runs from x 100 to 500 and from y 50 to 250, so the text should end near 500 and its
    // last glyph within one line height of 250.
    EXPECT_NEAR(MaxRight(), 500, 3);
    EXPECT_LE(quads.back().rect.Bottom(), 250.5f);
    EXPECT_GT(quads.back().rect.Bottom(), 250 - m.height);

    box.alignX = AlignX::Center;
    box.alignY = AlignY::Middle;
    Lay("centre", box);
    // Compares the gap left of the text with the gap right of it, which centring makes equal to
    // within 3 pixels.
    EXPECT_NEAR((MinLeft() - 100) - (500 - MaxRight()), 0, 3);
}

TEST_F(TextLayoutTest, SpansOfDifferentSizesShareABaselineAndIconsFollowTheirSize) {
    const TextSpan spans[] = {{"small ", 12, engine::Color::White()},
                              {"BIG", 40, {1, 0, 0, 1}},
                              {"", 24, engine::Color::White(), true, 7, {0.5f, 0, 0.5f, 1}}};
    quads.clear();
    const TextMetrics m = LayoutText(font, spans, TextBox{{0, 0, 1000, 200}}, quads);
    EXPECT_EQ(m.lines, 1);
    // The tallest span sets the height of the line, here the one of size 40.
    EXPECT_NEAR(m.height, font.Page(40).LineHeight(), 0.5f);
    const TextQuad& icon = quads.back();
    EXPECT_EQ(icon.page, nullptr);
    EXPECT_EQ(icon.iconTexture, 7u);
    EXPECT_FLOAT_EQ(icon.rect.w, 24);
    EXPECT_FLOAT_EQ(icon.rect.h, 24);
    EXPECT_FLOAT_EQ(icon.uv.x, 0.5f);
    // The big red letters follow the small ones on the same line, sitting on one baseline.
    const TextQuad& s = quads[0];
    // The five letters of "small" take quads 0 to 4 and its space takes none, so quad 5 is the B.
    const TextQuad& b = quads[5];
    EXPECT_EQ(b.color, (engine::Color{1, 0, 0, 1}));
    EXPECT_GT(b.rect.x, s.rect.Right());
    EXPECT_GT(b.rect.h, 2 * s.rect.h);
    // Neither s nor B reaches below the baseline, so their bottom edges show where it lies.
    EXPECT_NEAR(b.rect.Bottom(), s.rect.Bottom(), 2);
}

TEST_F(TextLayoutTest, MalformedTextAndUnknownCharactersStillLayOut) {
    // Holds a lead byte without its continuation, a byte that is never valid in UTF-8, and a
    // three-byte sequence cut after two, followed by good characters.
    const std::string bad = std::string("ok") + char(0xC3) + "\xff" + "\xe2\x82" + "€ 漢";
    const TextMetrics m = Lay(bad, {{0, 0, 1000, 100}});
    EXPECT_EQ(m.lines, 1);
    // A lower bound, so the number of replacement glyphs drawn for the bad bytes is left open.
    EXPECT_GE(quads.size(), 5u);
    size_t i = 0;
    EXPECT_EQ(NextCodepoint("\xe2\x82\xac", i), U'€');
    EXPECT_EQ(i, 3u);
    i = 0;
    EXPECT_EQ(NextCodepoint("\xe2\x82", i), 0xFFFDu);
    // A character outside the font's slots shares the slot of the question mark.
    EXPECT_EQ(FontFace::Slot(U'漢'), FontFace::Slot(U'?'));
}

TEST_F(TextLayoutTest, GlyphPagesAreBoundedAcrossFrames) {
    // Lays out text in three times as many sizes as there may be pages, with no trim in between.
    for (int size = 8; size < 8 + 3 * FontFace::kMaxPages; ++size)
        Lay("size", {{0, 0, 500, 100}}, float(size));
    EXPECT_GT(font.PageCount(), FontFace::kMaxPages); // kept while the frame's quads point at them
    font.Trim();
    EXPECT_EQ(font.PageCount(), FontFace::kMaxPages);
    // The most recent sizes stay.
    const int before = font.PageCount();
    // Asks for the last size laid out; had Trim dropped its page, the count would rise by one.
    font.Page(float(8 + 3 * FontFace::kMaxPages - 1));
    EXPECT_EQ(font.PageCount(), before);
}

} // namespace
