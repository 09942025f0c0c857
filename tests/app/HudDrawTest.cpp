#include "app/gl/FrameRenderer.h"
#include "app/platform/SdlWindow.h"
#include "tests/app/XvfbDisplay.h"
#include <gtest/gtest.h>

using namespace app;
using namespace client_tests;

namespace {

// The HUD path on a real GL context: batcher, blending, clipping and text, read back as pixels.
class HudDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        if (!display.Start(reason)) GTEST_SKIP() << "no display for the window client: " << reason;
        display.Export();
        WindowSettings s;
        s.width = kW;
        s.height = kH;
        s.vsync = false;
        window = SdlWindow::Open(s, reason);
        ASSERT_TRUE(window) << reason;
        ASSERT_TRUE(renderer.Init(reason)) << reason;
        renderer.clearColor = engine::Color::Black();
        ASSERT_TRUE(renderer.BeginFrame(kW, kH, reason)) << reason;
        renderer.BeginHud();
    }
    void Finish() {
        renderer.EndHud();
        pixels = renderer.ReadPixels();
    }
    const std::uint8_t* At(int x, int y) const { return pixels.data() + (size_t(y) * kW + size_t(x)) * 4; }
    int Lit(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += At(x, y)[0] > 100;
        return n;
    }
    static constexpr int kW = 320, kH = 200;
    XvfbDisplay display;
    std::unique_ptr<SdlWindow> window; // the context outlives the renderer's GL objects
    gl::FrameRenderer renderer;
    std::vector<std::uint8_t> pixels;
};

TEST_F(HudDrawTest, QuadsBlendInOrderAndRespectTheClip) {
    auto& hud = renderer.Hud();
    hud.Rect({10, 10, 100, 50}, {1, 0, 0, 1});
    hud.Rect({60, 10, 100, 50}, {0, 0, 1, 0.5f}); // half over the red
    hud.SetClip(gl::UiRect{200, 100, 20, 20});
    hud.Rect({180, 80, 100, 100}, {0, 1, 0, 1});
    hud.SetClip(std::nullopt);
    Finish();

    EXPECT_EQ(At(20, 20)[0], 255); // red alone, y counted from the top
    EXPECT_EQ(At(20, 20)[2], 0);
    EXPECT_NEAR(At(80, 20)[0], 128, 2); // blue at half alpha over red
    EXPECT_NEAR(At(80, 20)[2], 128, 2);
    EXPECT_NEAR(At(140, 20)[2], 128, 2); // over black
    EXPECT_EQ(At(20, 80)[0], 0);
    EXPECT_EQ(At(210, 110)[1], 255); // inside the clip
    EXPECT_EQ(At(190, 90)[1], 0);    // drawn, but clipped away
    EXPECT_EQ(At(250, 150)[1], 0);
}

TEST_F(HudDrawTest, TextLandsInsideItsBoxInItsColour) {
    gl::TextBox box{{20, 60, 280, 80}};
    const gl::TextMetrics m = renderer.Text().Draw(renderer.Hud(), "Drop City 123", 32, {1, 1, 0, 1}, box);
    Finish();
    EXPECT_GT(m.width, 100);
    const int inside = Lit(20, 60, 20 + int(m.width) + 2, 60 + int(m.height) + 2);
    EXPECT_GT(inside, 300);
    EXPECT_EQ(Lit(0, 0, kW, kH), inside); // nothing outside the laid-out box
    // Yellow text: red and green lit, blue not.
    bool found = false;
    for (int y = 60; y < 140 && !found; ++y)
        for (int x = 20; x < 300 && !found; ++x)
            if (At(x, y)[0] == 255) {
                EXPECT_EQ(At(x, y)[1], 255);
                EXPECT_EQ(At(x, y)[2], 0);
                found = true;
            }
    EXPECT_TRUE(found);
}

} // namespace
