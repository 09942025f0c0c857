/*
 * Opens a window on a private display and draws the engine's current scene and UI into it, so that
 * a test fills a scene, calls Render and then looks at the pixels and counts it leaves behind.
 */
#include "tests/app/ClientFixture.h"

namespace client_tests {

void ClientTest::SetUp() {
    std::string reason;
    if (!display.Start(reason)) GTEST_SKIP() << "no display for the window client: " << reason;
    display.Export();
    app::WindowSettings s;
    s.width = kW;
    s.height = kH;
    s.vsync = false;
    window = app::SdlWindow::Open(s, reason);
    ASSERT_TRUE(window) << reason;
    renderer = std::make_unique<app::gl::FrameRenderer>();
    ASSERT_TRUE(renderer->Init(reason)) << reason;
    renderer->clearColor = engine::Color::Black();
    EngineTest::SetUp();
    E().GetScenes().CreateEmptyScene("Client");
    ready = true;
}

void ClientTest::TearDown() {
    // TearDown also runs after a skipped or failed SetUp, so the engine is taken down only once
    // ready was set.
    if (ready) EngineTest::TearDown();
    renderer.reset();
    window.reset();
}

void ClientTest::Render(const std::optional<app::gl::PoseOverride>& pose) {
    // Cameras and canvases are placed in the render phase, as in a frame of the game.
    E().RunSystems(engine::SystemHook::PreRender);
    std::string error;
    ASSERT_TRUE(renderer->BeginFrame(kW, kH, error)) << error;
    counts = {};
    renderer->DrawScene(pose, counts);
    renderer->BeginHud();
    renderer->DrawUi();
    renderer->EndHud();
    renderer->EndFrame();
    pixels = renderer->ReadPixels();
}

} // namespace client_tests
