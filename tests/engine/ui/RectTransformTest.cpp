/*
 * Checks how anchors, pivot, offset and size delta turn into screen rectangles, on a screen of
 * 1920 x 1080 unless a test resizes it. Elements are created under the fixture's canvas or one
 * made by the test, and the results are compared through ExpectRect. Later tests change what lies
 * around an element, such as the screen size, the canvas scale or the parent, and check that its
 * place follows or holds as it should.
 */
#include "UIFixture.h"
#include <gtest/gtest.h>

using namespace engine;
using ui_test::UITest;

namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

TEST_F(UITest, AnchorsAndPivotPlaceTheRectInItsParent) {
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Rect expected;
    };
    // The size is the span between the anchors plus the size delta, and the pivot point sits at
    // the anchor plus the offset. In the first case x is 960 + 10 - 50 = 920. In the strip case
    // the width is 1920 - 20 = 1900, which leaves 10 on either side.
    const Case cases[] = {
        // centred, 100 x 50, offset right
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {100, 50}, {920, 515, 100, 50}},
        // top-right corner, pivot top-right, 20 px in from the edges
        {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100}, {1700, 960, 200, 100}},
        // stretched over the bottom strip with 10 px margins left and right
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-20, 80}, {10, 0, 1900, 80}},
        // stretched over everything
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1920, 1080}},
    };
    for (const Case& c : cases) {
        RectTransform& rt = CreateUIObject("e", &Root());
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.anchored);
        const Rect r = rt.ScreenRect();
        ExpectRect(r, c.expected.x, c.expected.y, c.expected.width, c.expected.height);
        EXPECT_NEAR(rt.AnchoredPosition().x, c.anchored.x, 1e-3f);
        EXPECT_NEAR(rt.AnchoredPosition().y, c.anchored.y, 1e-3f);
    }
}

TEST_F(UITest, ElementsAnchoredToEdgesFollowAScreenResize) {
    RectTransform& corner = CreateUIObject("corner", &Root());
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({100, 100});
    corner.SetAnchoredPosition({0, 0});
    RectTransform& strip = CreateUIObject("strip", &Root());
    strip.SetAnchors({0, 0}, {1, 0});
    strip.SetPivot({0.5f, 0});
    strip.SetSizeDelta({0, 50});
    strip.SetAnchoredPosition({0, 0});
    RectTransform& label = CreateUIObject("label", &strip);
    label.SetAnchors({1, 0.5f}, {1, 0.5f});
    label.SetSizeDelta({40, 20});
    label.SetAnchoredPosition({-30, 0});

    E().SetScreenSize(1280, 720);
    // The new size is picked up by running a frame before the rectangles are read.
    Frames(1);
    ExpectRect(corner.ScreenRect(), 1180, 620, 100, 100);
    ExpectRect(strip.ScreenRect(), 0, 0, 1280, 50);
    // The label hangs on the strip's right edge: its centre is at 1250, so it begins at 1230.
    // Vertically it is centred in the 50 px strip, so 25 - 10 = 15.
    ExpectRect(label.ScreenRect(), 1280 - 30 - 20, 15, 40, 20);
}

TEST_F(UITest, ReferenceResolutionScalesTheCanvas) {
    Canvas& scaled = CreateCanvas("Scaled", 1);
    scaled.scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    scaled.referenceResolution = {960, 540};
    // A match of 1 scales by height alone: 1080 / 540 = 2. The 100-unit box therefore covers 200
    // px and begins at 960 - 100 = 860, while the canvas still fills the screen exactly.
    scaled.matchWidthOrHeight = 1.0f;
    RectTransform& box = CreateUIObject("box", &scaled.GetTransform());
    box.SetSizeDelta({100, 100});
    Frames(1);
    EXPECT_NEAR(scaled.ScaleFactor(), 2.0f, 1e-4f);
    ExpectRect(box.ScreenRect(), 860, 440, 200, 200);
    ExpectRect(scaled.GetRectTransform().ScreenRect(), 0, 0, 1920, 1080);
}

TEST_F(UITest, ReparentingKeepsThePlaceOnScreenAndSiblingIndexRestores) {
    RectTransform& panel = CreateUIObject("panel", &Root());
    panel.SetSizeDelta({400, 400});
    panel.SetAnchoredPosition({-300, 0});
    RectTransform& first = CreateUIObject("first", &panel);
    RectTransform& button = CreateUIObject("button", &panel);
    CreateUIObject("last", &panel);
    button.SetSizeDelta({50, 50});
    button.SetAnchoredPosition({25, 75});
    // Taken before any move, as the reference for both reparentings. Passing true to SetParent
    // keeps the place on screen, so the local offsets have to be worked out afresh under each new
    // parent.
    const Rect before = button.ScreenRect();
    Canvas& overlay = CreateCanvas("Overlay", 5);

    button.SetParent(&overlay.GetTransform(), true);
    ExpectRect(button.ScreenRect(), before.x, before.y, before.width, before.height);
    button.SetParent(&panel, true);
    // Coming back to the panel does not restore the old order by itself, so the index puts the
    // button between its two siblings again.
    button.SetSiblingIndex(1);
    EXPECT_EQ(panel.GetChild(0), &first);
    EXPECT_EQ(panel.GetChild(1), &button);
    ExpectRect(button.ScreenRect(), before.x, before.y, before.width, before.height);
}

TEST_F(UITest, CanvasesAndGraphicsTurnPlainObjectsIntoUIObjects) {
    // Made with the plain Create on purpose: adding the Canvas or Image has to supply the
    // RectTransform. The icon is then centred by default, at 960 - 32 = 928 and 540 - 16 = 524.
    GameObject& hud = GameObject::Create("Hud");
    Canvas& c = hud.AddComponent<Canvas>();
    GameObject& icon = GameObject::Create("icon", hud);
    Image& img = icon.AddComponent<Image>();
    img.GetRectTransform().SetSizeDelta({64, 32});
    ExpectRect(c.GetRectTransform().ScreenRect(), 0, 0, 1920, 1080);
    ExpectRect(img.GetRectTransform().ScreenRect(), 928, 524, 64, 32);
    EXPECT_EQ(img.GetCanvas(), &c);
}

} // namespace
