/*
 * Feeds markup to ParseRichText and compares the runs it appends, field by field, with a table;
 * base size 40 and white are the style outside any tag. The second test goes through a Text
 * component, which keeps the raw source, the parsed runs and the sprite list that the runs index
 * into. Malformed or unknown tags must come through as literal text.
 */
#include "UIFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include <gtest/gtest.h>

using namespace engine;
using ui_test::UITest;

namespace {

// What one run must hold. In the table a text run has sprite -1, and a sprite run has empty text
// but still takes the size and colour around it.
struct Expected {
    TextRun::Kind kind;
    const char* text;
    int sprite;
    float size;
    Color color;
};

TEST(RichText, MarkupBecomesStyledRunsAndBadTagsStayLiteral) {
    const Color white = Color::White();
    // Hex 40 is 64, so #FF4040 becomes 1, 64/255, 64/255 with full alpha.
    const Color red{1, 64 / 255.0f, 64 / 255.0f, 1};
    struct Case {
        const char* source;
        std::vector<Expected> runs;
    };
    // Percentages scale the base size: 50% of 40 is 20. A signed size adds to the enclosing one,
    // so +6 inside 24 gives 30, and each close steps back one level: 24, then 40. A stray </color>
    // vanishes, but <sprite=-1> stays as text.
    const Case cases[] = {
        {"<size=100%><sprite=0></size> Free",
         {{TextRun::Kind::Sprite, "", 0, 40, white}, {TextRun::Kind::Text, " Free", -1, 40, white}}},
        {"3/4 <size=50%>x</size>",
         {{TextRun::Kind::Text, "3/4 ", -1, 40, white}, {TextRun::Kind::Text, "x", -1, 20, white}}},
        {"<color=#FF4040>1.5k <sprite=0>",
         {{TextRun::Kind::Text, "1.5k ", -1, 40, red}, {TextRun::Kind::Sprite, "", 0, 40, red}}},
        {"<size=24>a<size=+6>b</size>c</size>d",
         {{TextRun::Kind::Text, "a", -1, 24, white},
          {TextRun::Kind::Text, "b", -1, 30, white},
          {TextRun::Kind::Text, "c", -1, 24, white},
          {TextRun::Kind::Text, "d", -1, 40, white}}},
        {"a < b <wave>x</wave> <size=abc>y",
         {{TextRun::Kind::Text, "a < b <wave>x</wave> <size=abc>y", -1, 40, white}}},
        {"</color>extra close <sprite=-1>",
         {{TextRun::Kind::Text, "extra close <sprite=-1>", -1, 40, white}}},
        {"unclosed <color=#00F", {{TextRun::Kind::Text, "unclosed <color=#00F", -1, 40, white}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        std::vector<TextRun> runs;
        ParseRichText(c.source, 40, white, runs);
        // Must stop the test on a mismatch, because the loop below indexes both lists by the
        // parsed count.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].kind, c.runs[i].kind);
            EXPECT_EQ(runs[i].text, c.runs[i].text);
            EXPECT_EQ(runs[i].spriteIndex, c.runs[i].sprite);
            EXPECT_FLOAT_EQ(runs[i].size, c.runs[i].size);
            EXPECT_EQ(runs[i].color, c.runs[i].color);
        }
    }
}

TEST_F(UITest, TextKeepsTheRawStringAndResolvesItsSprites) {
    Text& label = CreateUIObject("price", &Root()).GetGameObject().AddComponent<Text>();
    Texture& tex = Texture::Solid("video", Color::White());
    label.sprites.push_back(&Sprite::Create("videoIcon", tex));
    label.SetText("<size=100%><sprite=0></size> Free");
    EXPECT_EQ(label.GetText(), "<size=100%><sprite=0></size> Free");
    EXPECT_EQ(label.PlainText(), " Free");
    ASSERT_EQ(label.Runs().size(), 2u);
    EXPECT_EQ(label.SpriteFor(label.Runs()[0])->Name(), "videoIcon");

    // Switching the flag alone must change the plain text; SetText is not called again.
    label.SetRichText(false);
    EXPECT_EQ(label.PlainText(), "<size=100%><sprite=0></size> Free");

    LogCapture log;
    label.SetRichText(true);
    // The list holds one sprite, so index 3 is out of range: the lookup gives null and logs it
    // once.
    label.SetText("<sprite=3>");
    EXPECT_EQ(label.SpriteFor(label.Runs()[0]), nullptr);
    EXPECT_EQ(log.Count("shows sprite 3"), 1);
}

} // namespace
