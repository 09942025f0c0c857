/*
 * Runs a real window client on a virtual X display and checks that F6 shows and hides the drawing
 * of the road network. The key goes through SDL's own event queue and the client handles it in its
 * next step. The test first presses it where there are no roads, then steps to the menu, loads the
 * city and compares the number of live line renderers around the later presses.
 */
#include "app/window/WindowApp.h"
#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/LineRenderer.h"
#include "kits/vehicle/roads/RoadDebugView.h"
#include "kits/vehicle/roads/RoadNetwork.h"
#include "tests/app/XvfbDisplay.h"
#include "tests/support/TestEngine.h"
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

using namespace engine;
using client_tests::XvfbDisplay;

namespace {

class RoadViewKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        if (!display.Start(reason)) GTEST_SKIP() << "no display for the window client: " << reason;
        display.Export();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        options.dataDir = testing_support::MakeTempDir("dc-road-view") + "/data";
        options.width = 640;
        options.height = 360;
        options.frames = 1000; // scripted: never paused by focus, silent
        std::string error;
        client = app::WindowClient::Open(options, error);
        ASSERT_TRUE(client) << error;
        client->Step();
    }
    void PressF6() {
        for (bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.scancode = SDL_SCANCODE_F6;
            e.key.keysym.sym = SDL_GetKeyFromScancode(SDL_SCANCODE_F6);
            // The client's GL context is current on this thread, so this addresses the key to the
            // client's own window.
            e.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
            e.common.timestamp = SDL_GetTicks();
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        }
        // Key down and key up are both queued by now, so one step receives the whole press.
        client->Step();
    }
    static int LiveLines() { return int(FindObjectsOfType<LineRenderer>().size()); }

    // Members are destroyed in reverse order: the client goes before the display it draws on.
    XvfbDisplay display;
    app::Options options;
    std::unique_ptr<app::WindowClient> client;
};

TEST_F(RoadViewKeyTest, F6ShowsAndHidesTheCitysRoadNetwork) {
    {
        LogCapture log;
        PressF6(); // the boot scene has no roads
        EXPECT_TRUE(log.Contains("no road network"));
    }
    // Start-up goes on to the menu by itself; the city is loaded once it is there.
    for (int i = 0; i < 600 && client->Engine().GetScenes().ActiveSceneName() != "MainMenu"; ++i)
        client->Step();
    // The wait above gives up after 600 steps without failing, so the city is requested whatever
    // scene is active by then.
    client->Engine().GetScenes().LoadScene(content::kCityName);
    kits::RoadNetwork* net = nullptr;
    for (int i = 0; i < 120 && !net; ++i) {
        client->Step();
        net = FindObjectOfType<kits::RoadNetwork>();
    }
    ASSERT_NE(net, nullptr);
    // The city may have line renderers of its own, so the later checks use the difference from
    // this count.
    const int before = LiveLines();

    PressF6();
    auto* view = net->GetComponent<kits::RoadDebugView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsEnabled());
    // A line for every lane, node and junction.
    const int drawn = LiveLines() - before;
    EXPECT_EQ(drawn, int(net->Lanes().size() + net->Nodes().size() + net->Junctions().size()));
    EXPECT_FALSE(InputSystem::Get().GetKeyboard().IsPressed(Key::F6)); // the window kept the key

    PressF6();
    EXPECT_FALSE(view->IsEnabled());
    // Hidden lines must drop out of what FindObjectsOfType returns; drawing them invisibly would
    // fail here.
    EXPECT_EQ(LiveLines(), before);
    PressF6();
    EXPECT_EQ(LiveLines() - before, drawn); // shown again, not made twice
}

} // namespace
