// The real window client in the city: it holds the mouse for looking while the hero's input
// wants it, and the cursor action (Ctrl) frees it for pointing at the HUD.
#include "app/window/WindowApp.h"
#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/input/DesktopInputMapping.h"
#include "engine/input/InputSystem.h"
#include "game/core/ExtraStageManager.h"
#include "game/player/ExtraPlayerControl.h"
#include "kits/character/camera/ThirdPersonCamera.h"
#include "kits/character/combat/ShooterMeleeInput.h"
#include "tests/app/XvfbDisplay.h"
#include "tests/support/TestEngine.h"
#include <SDL2/SDL.h>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Opens the client in interactive mode, loads the city and then feeds SDL events through SDL's own
// queue, so that a test sees what a player's hand would cause. Pushed events take effect only when
// the client steps, hence the step or two after each group.
class WindowMouseGrabTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        if (!display.Start(reason)) GTEST_SKIP() << "no display for the window client: " << reason;
        display.Export();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        options.dataDir = testing_support::MakeTempDir("dc-window-grab") + "/data";
        options.width = 640;
        options.height = 360;
        std::string error;
        client = app::WindowClient::Open(options, error); // interactive, so the mouse may be held
        ASSERT_TRUE(client) << error;
        client->Engine().GetScenes().LoadScene(content::kCityName);
        // The test needs the scene's hero and camera, which are looked up as singletons, so a few
        // frames run between asking for the city and using it.
        for (int i = 0; i < 5; ++i)
            client->Step();
    }
    // SDL_PushEvent returns 0 when an event is filtered out and a negative value on failure, so
    // only 1 means it was queued. The assert leaves this helper alone, and the test body goes on.
    static void Push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    static Uint32 WindowId() { return SDL_GetWindowID(SDL_GL_GetCurrentWindow()); }
    static void Key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        e.key.windowID = WindowId();
        Push(e);
    }
    // The position and the relative movement are set separately: while the mouse is held only `dx`
    // and `dy` can tell how far it moved, and once it is free `x` and `y` say where it points.
    static void Motion(int x, int y, int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = WindowId();
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        Push(e);
    }
    static void Button(bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = WindowId();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    // Null until the stage exists and has a player, or when that player lacks the component, so a
    // test asserts on it before using it.
    kits::ShooterMeleeInput* HeroInput() {
        const game::ExtraStageManager* stage = game::ExtraStageManager::Instance();
        return stage && stage->player ? stage->player->GetGameObject().GetComponent<kits::ShooterMeleeInput>()
                                      : nullptr;
    }
    // Dereferences the camera without a check, so the test must first assert that the instance
    // exists.
    float Yaw() { return kits::ThirdPersonCamera::Instance()->Yaw(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            client->Step();
    }

    client_tests::XvfbDisplay display;
    app::Options options;
    std::unique_ptr<app::WindowClient> client;
};

} // namespace

TEST_F(WindowMouseGrabTest, TheHeroLooksWithTheHeldMouseAndCtrlFreesItForTheHud) {
    kits::ShooterMeleeInput* input = HeroInput();
    ASSERT_NE(input, nullptr) << "the city has its hero";
    ASSERT_NE(kits::ThirdPersonCamera::Instance(), nullptr);
    // An assert rather than an expect, because what follows makes sense only from the grabbed
    // state: each Ctrl tap flips it.
    ASSERT_TRUE(input->MouseGrabbed());
    EXPECT_TRUE(SDL_GetRelativeMouseMode()) << "the window holds the mouse for looking";

    // Held, the mouse's motion turns the view and a click fires rather than touches.
    const float before = Yaw();
    Motion(320, 180, 60, 0);
    Steps(3);
    // The remainder takes the short way round the circle: a turn from 359 to 3 degrees is a
    // difference of -356, which becomes 4.
    EXPECT_GT(std::abs(std::remainder(Yaw() - before, 360.0f)), 1.0f);
    Button(true, 320, 180);
    client->Step();
    EXPECT_TRUE(engine::InputSystem::Get().GetMouse().IsPressed(engine::MouseButton::Left));
    EXPECT_EQ(engine::InputSystem::Get().GetTouchscreen().TouchCount(), 0);
    // The button goes up before the cursor action, so the finger looked for later can come only
    // from the second press.
    Button(false, 320, 180);
    client->Step();

    // The cursor action lets the mouse go: it points and taps again, and turns nothing.
    Key(SDL_SCANCODE_LCTRL, true);
    Key(SDL_SCANCODE_LCTRL, false);
    // The press and release of Ctrl were queued together. Input that shares a frame is spread over
    // the next ones, so one step would not be sure to take in both.
    Steps(2);
    EXPECT_FALSE(input->MouseGrabbed());
    EXPECT_FALSE(SDL_GetRelativeMouseMode());
    const float freed = Yaw();
    Motion(400, 100, 80, 0);
    Button(true, 400, 100);
    Steps(2);
    EXPECT_NEAR(std::remainder(Yaw() - freed, 360.0f), 0, 1e-3f);
    // The same left button that left the touchscreen empty while held now makes the mouse finger,
    // which shows that the grab decides where a press goes.
    EXPECT_NE(
        engine::InputSystem::Get().GetTouchscreen().FindTouch(engine::DesktopInputMapping::kMouseFinger),
        nullptr);
    Button(false, 400, 100);
    client->Step();

    // And again: held for looking.
    Key(SDL_SCANCODE_LCTRL, true);
    Key(SDL_SCANCODE_LCTRL, false);
    Steps(2);
    EXPECT_TRUE(input->MouseGrabbed());
    EXPECT_TRUE(SDL_GetRelativeMouseMode());
}
