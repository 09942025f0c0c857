/*
 * Builds small UI trees of canvases, images and labels, draws them through the client fixture and
 * checks the colours that come back. Elements are placed from the bottom-left corner, the way
 * Pixel counts, so a position given to Add can be looked up directly in the frame. Render covers
 * the canvases, while overlay labels need a HUD pass of their own, which the last test runs by
 * hand.
 */
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/app/ClientFixture.h"

using namespace engine;
using client_tests::ClientTest;

namespace {

class HudTest : public ClientTest {
protected:
    Canvas& MakeCanvas(const char* name, int order) {
        RectTransform& rt = CreateUIObject(name);
        auto& c = rt.GetGameObject().AddComponent<Canvas>();
        c.sortingOrder = order;
        return c;
    }
    // Anchors and pivot are all at the bottom-left, so w and h are the plain size and x, y the
    // lower-left corner: 50, 50, 60, 60 covers 50 to 110 both ways.
    template <class T> T& Add(const char* name, Transform& parent, float x, float y, float w, float h) {
        RectTransform& rt = CreateUIObject(name, &parent);
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta({w, h});
        rt.SetPosition(Vector3(x, y, 0));
        return rt.GetGameObject().AddComponent<T>();
    }
    // The small tolerance takes up rounding: white at half alpha over black is 127.5, which is
    // checked as 128.
    bool IsColour(int x, int y, int r, int g, int b, int tolerance = 3) const {
        const std::uint8_t* p = Pixel(x, y);
        return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
               std::abs(p[2] - b) <= tolerance;
    }
    // Counts over half-open ranges, with a tolerance of 40 so that slightly blended pixels at the
    // edges of letters count too.
    int CountColour(int x0, int y0, int x1, int y1, int r, int g, int b) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += IsColour(x, y, r, g, b, 40);
        return n;
    }
};

TEST_F(HudTest, CanvasesDrawInSortingOrderWithFillsAndGroupAlpha) {
    // The popup canvas is made first but sorts above the HUD.
    Canvas& popup = MakeCanvas("Popup", 10);
    Canvas& hud = MakeCanvas("Hud", 0);
    Add<Image>("red", popup.GetTransform(), 50, 50, 60, 60).color = {1, 0, 0, 1};
    Add<Image>("green", hud.GetTransform(), 20, 20, 60, 60).color = {0, 1, 0, 1};

    // A quarter of a ring, filled clockwise from the top: the top-right quarter shows.
    Image& ring = Add<Image>("ring", hud.GetTransform(), 200, 20, 80, 80);
    ring.type = ImageType::Filled;
    ring.fillMethod = FillMethod::Radial360;
    ring.fillOrigin = 2;
    ring.SetFillAmount(0.25f);
    // Half a bar from the left, inside a group at half alpha.
    RectTransform& faded = CreateUIObject("faded", &hud.GetTransform());
    faded.GetGameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    Image& bar = Add<Image>("bar", faded, 20, 140, 100, 20);
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.SetFillAmount(0.5f);
    Render();

    EXPECT_TRUE(IsColour(30, 30, 0, 255, 0));
    EXPECT_TRUE(IsColour(70, 70, 255, 0, 0)); // the overlap shows the higher canvas
    EXPECT_TRUE(IsColour(100, 100, 255, 0, 0));
    // The ring's box has its centre at 240, 60. This point lies in the top-right quarter, and the
    // next three lie one in each of the others.
    EXPECT_TRUE(IsColour(260, 80, 255, 255, 255));
    for (auto [x, y] : {std::pair{220, 80}, {220, 40}, {260, 40}})
        EXPECT_TRUE(IsColour(x, y, 0, 0, 0)) << x << "," << y;
    // The bar runs from x = 20 to 120 and is half filled, so it ends at 70: 40 is lit and 100 is
    // not.
    EXPECT_TRUE(IsColour(40, 150, 128, 128, 128));
    EXPECT_TRUE(IsColour(100, 150, 0, 0, 0));

    popup.GetGameObject().SetActive(false);
    Render();
    EXPECT_TRUE(IsColour(70, 70, 0, 255, 0));
}

TEST_F(HudTest, SpritesAndRichTextLabels) {
    Canvas& hud = MakeCanvas("Hud", 0);
    // Four quadrants: the sprite's lower half is the texture's first rows.
    Texture& checker = Texture::Create("checker", 8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            checker.SetPixel(x, y,
                             y < 4 ? (x < 4 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1})
                                   : (x < 4 ? Color{0, 1, 0, 1} : Color{1, 1, 1, 1}));
    Image& pic = Add<Image>("pic", hud.GetTransform(), 10, 10, 40, 40);
    pic.sprite = &Sprite::Create("checker", checker);

    Text& label = Add<Text>("label", hud.GetTransform(), 80, 60, 230, 100);
    label.SetText("<size=40><color=#0000FF>W</color></size>W <sprite=0>");
    label.SetFontSize(24);
    label.color = {1, 1, 0, 1};
    label.alignment = TextAnchor::LowerLeft;
    Texture& gem = Texture::Solid("gem", {0, 1, 1, 1});
    // The tag sprite=0 picks the first entry of this list, so the gem has to be in it by the time
    // the label is drawn.
    label.sprites.push_back(&Sprite::Create("gem", gem));
    Render();

    // Each of the 8 texels covers 5 pixels, so the colours change at 30, and the samples at 15 and
    // 45 fall well inside the quadrants.
    EXPECT_TRUE(IsColour(15, 15, 255, 0, 0));
    EXPECT_TRUE(IsColour(45, 15, 0, 0, 255));
    EXPECT_TRUE(IsColour(15, 45, 0, 255, 0));
    EXPECT_TRUE(IsColour(45, 45, 255, 255, 255));
    // Blue big letter, yellow small one, a cyan icon; nothing outside the label's box.
    EXPECT_GT(CountColour(80, 60, 310, 160, 0, 0, 255), 60);
    EXPECT_GT(CountColour(80, 60, 310, 160, 255, 255, 0), 20);
    EXPECT_GT(CountColour(80, 60, 310, 160, 0, 255, 255), 200);
    // Looks left of the label, starting at y = 55 because the picture ends at 50 and its blue
    // quadrant would be counted otherwise.
    EXPECT_EQ(CountColour(0, 55, 80, kH, 0, 255, 255) + CountColour(0, 55, 80, kH, 0, 0, 255), 0);

    // Changing pixels uploads the texture again.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            checker.SetPixel(x, y, {1, 1, 0, 1});
    Render();
    EXPECT_TRUE(IsColour(15, 15, 255, 255, 0));
}

} // namespace

namespace {

TEST_F(HudTest, OverlayLabelsDrawFromTheTopLeft) {
    Render();
    GUI::SetColor({1, 0, 0, 1});
    GUI::SetFontSize(30);
    GUI::Label({10, 10, 200, 40}, "Overlay");
    renderer->BeginHud();
    renderer->DrawOverlay();
    renderer->EndHud();
    // Render stored its pixels before the label was drawn, so the frame has to be read again.
    pixels = renderer->ReadPixels();
    // Near the top of the screen (high y from the bottom), in red.
    EXPECT_GT(CountColour(10, kH - 50, 210, kH - 10, 255, 0, 0), 100);
    // The label's y counts down from the top: 10 to 50 there is 130 to 170 here, so nothing below
    // 120 may be red.
    EXPECT_EQ(CountColour(0, 0, kW, kH - 60, 255, 0, 0), 0);
}

} // namespace
