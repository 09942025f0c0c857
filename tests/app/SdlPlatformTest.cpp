/*
 * Checks the SDL side of input, sound and rumble without opening a window. Hand-made SDL events go
 * straight into the mapping, and after a few engine frames the tests read the result from the
 * engine's input system, a joystick or an action. The sound and rumble tests instead plug SDL
 * backends into the engine's shared mixer and rumble system, and cover a machine that has no
 * device.
 */
#include "app/platform/SdlAudioBackend.h"
#include "app/platform/SdlGamepads.h"
#include "app/platform/SdlInputMapping.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/GameObject.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/input/RumbleSystem.h"
#include "tests/engine/input/InputFixture.h"
#include <SDL2/SDL.h>
#include <cstdlib>

using namespace engine;

namespace {

// The SDL side of the platform without a window: events as SDL delivers them, the sound
// device on SDL's dummy driver, the pads' subsystem with no pad plugged in.
class SdlPlatformTest : public input_tests::InputTest {
protected:
    app::SdlInputMapping sdl;
    // Inside the fixture this name hides the engine's Key type, which is why the tests spell out
    // engine::Key. The event carries a scancode but no key symbol, so the mapping has to work from
    // the physical key.
    void Key(SDL_Scancode code, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat;
        sdl.FeedSdlEvent(&e);
    }
    Vector2 Movement() { return In().StickValue("Movement"); }
};

} // namespace

TEST_F(SdlPlatformTest, ScancodesBecomeTheGamesKeys) {
    // The last row stands for keys the game has no use for: they map to None.
    const std::pair<SDL_Scancode, engine::Key> table[] = {
        {SDL_SCANCODE_A, engine::Key::A},
        {SDL_SCANCODE_Z, engine::Key::Z},
        {SDL_SCANCODE_0, engine::Key::Digit0},
        {SDL_SCANCODE_9, engine::Key::Digit9},
        {SDL_SCANCODE_F12, engine::Key::F12},
        {SDL_SCANCODE_KP_ENTER, engine::Key::Enter},
        {SDL_SCANCODE_RCTRL, engine::Key::RightCtrl},
        {SDL_SCANCODE_UP, engine::Key::UpArrow},
        {SDL_SCANCODE_CAPSLOCK, engine::Key::None},
    };
    for (const auto& [code, key] : table)
        EXPECT_EQ(app::KeyOfScancode(code), key) << SDL_GetScancodeName(code);
}

TEST_F(SdlPlatformTest, KeysDriveTheStickAndTheActionMapAndRepeatsAreNoPresses) {
    auto& stick = HudElement("Joystick", 0, 0, 400, 400).AddComponent<OnScreenJoystick>();
    stick.deadZone = 0;
    auto asset = Combat();
    asset->Enable();
    input_tests::Counts jump;
    jump.Watch(*asset->FindAction("Jump"));
    Key(SDL_SCANCODE_W, true);
    Key(SDL_SCANCODE_RIGHT, true);
    Key(SDL_SCANCODE_SPACE, true);
    // One repeat arrives in the same frame as the press and another in the next frame; neither may
    // count as a second start.
    Key(SDL_SCANCODE_SPACE, true, true);
    Frames(1);
    Key(SDL_SCANCODE_SPACE, true, true);
    Frames(1);
    // W and the right arrow together point to (1, 1), which is brought back to length 1: each axis
    // reads sqrt(0.5), about 0.707.
    EXPECT_FLOAT_EQ(stick.Horizontal(), std::sqrt(0.5f));
    EXPECT_FLOAT_EQ(stick.Vertical(), std::sqrt(0.5f));
    EXPECT_EQ(jump.started, 1);
    // Losing focus lets go of every key, so none stays held behind another window.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    sdl.FeedSdlEvent(&focus);
    Frames(1);
    EXPECT_EQ(jump.canceled, 1);
    EXPECT_EQ(Movement(), Vector2(0, 0));
    EXPECT_FALSE(In().GetKeyboard().IsPressed(engine::Key::W));
}

TEST_F(SdlPlatformTest, WindowPointsAreFlippedUprightIntoScreenPixels) {
    E().SetScreenSize(1280, 720);
    // Without a window the mapping takes window pixels as screen pixels, flipped upright.
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100;
    move.motion.y = 20;
    sdl.FeedSdlEvent(&move);
    Frames(1);
    // SDL counts y from the top and the engine from the bottom: 720 - 20 = 700.
    EXPECT_EQ(In().GetMouse().Position(), Vector2(100, 700));
    // SDL's copy of a touch as a mouse is no second finger.
    move.motion.which = SDL_TOUCH_MOUSEID;
    // The new x makes a wrongly accepted event visible: the position would become (500, 700).
    move.motion.x = 500;
    sdl.FeedSdlEvent(&move);
    Frames(1);
    EXPECT_EQ(In().GetMouse().Position(), Vector2(100, 700));
}

TEST_F(SdlPlatformTest, TheSoundDeviceOpensWhenThereIsOneAndTheGameGoesOnWithout) {
    auto& source = GameObject::Create("speaker").AddComponent<AudioSource>();
    AudioMixer& mixer = AudioMixer::Get();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL picks its audio driver when its audio subsystem starts, so the variable is set before
    // each open. A machine where even the dummy driver fails skips this half and still runs the
    // next.
    if (mixer.OpenDevice(app::OpenSdlAudioBackend(mixer))) {
        EXPECT_STREQ(mixer.Backend().Name(), "sdl");
        EXPECT_GT(mixer.Backend().SampleRate(), 0);
        source.PlayOneShot(SynthClips::Get("click"));
        mixer.CloseDevice();
    }
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    EXPECT_FALSE(mixer.OpenDevice(app::OpenSdlAudioBackend(mixer)));
    EXPECT_TRUE(log.Contains("no sound"));
    EXPECT_STREQ(mixer.Backend().Name(), "null");
    ::unsetenv("SDL_AUDIODRIVER");
    // With the null backend the clip must still run out, or a game without sound would keep its
    // sources playing for good.
    source.PlayOneShot(SynthClips::Get("click"));
    Frames(12);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SdlPlatformTest, RumbleWithoutGamepadsReachesNone) {
    app::SdlGamepads pads;
    if (!pads.Available()) GTEST_SKIP() << "no gamepad subsystem on this machine";
    RumbleSystem::Get().SetMotors(pads.Motors());
    EXPECT_TRUE(RumbleSystem::Get().HasMotors());
    // Motors are attached, yet the result counts the pads reached, which is 0 with none plugged
    // in.
    EXPECT_EQ(RumbleSystem::Get().Play({0.9f, 0.7f, 120}), 0);
    // The rumble system outlives this test while pads is local, so its motors are detached before
    // pads is destroyed.
    RumbleSystem::Get().SetMotors(nullptr);
}
