#pragma once
// A headless engine drawn by the real GL renderer into a window on a private X server, so a
// test can build a scene and read back the pixels a player would see.
#include "app/gl/FrameRenderer.h"
#include "app/platform/SdlWindow.h"
#include "tests/app/XvfbDisplay.h"
#include "tests/support/TestEngine.h"
#include <memory>
#include <vector>

namespace client_tests {

class ClientTest : public testing_support::EngineTest {
protected:
    static constexpr int kW = 320, kH = 180;

    void SetUp() override;
    void TearDown() override;
    void Configure(engine::EngineConfig& cfg) override {
        cfg.screenWidth = kW;
        cfg.screenHeight = kH;
    }
    // Draws the scene and the UI as the window does, and reads the frame back.
    void Render(const std::optional<app::gl::PoseOverride>& pose = std::nullopt);
    // A pixel with the origin at the bottom-left, as the engine's screen points count.
    const std::uint8_t* Pixel(int x, int y) const {
        return pixels.data() + (size_t(kH - 1 - y) * kW + size_t(x)) * 4;
    }
    engine::Color ColorAt(int x, int y) const {
        const std::uint8_t* p = Pixel(x, y);
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    }

    XvfbDisplay display;
    std::unique_ptr<app::SdlWindow> window;
    std::unique_ptr<app::gl::FrameRenderer> renderer;
    app::gl::SceneCounts counts;
    std::vector<std::uint8_t> pixels;
    bool ready = false;
};

} // namespace client_tests
