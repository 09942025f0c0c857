#include "app/window/WindowApp.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/DesktopInputMapping.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputSystem.h"
#include "engine/input/RumbleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kits/sdk/HapticsSdk.h"
#include "tests/app/XvfbDisplay.h"
#include "tests/support/TestEngine.h"
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

using namespace engine;
using client_tests::XvfbDisplay;

namespace {

constexpr int kW = 640, kH = 360;

// Remembers every pause notification, as game code hears them.
class PauseLog : public Component {
public:
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

// The real window client in this process, fed with events as SDL would deliver them.
class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        if (!display.Start(reason)) GTEST_SKIP() << "no display for the window client: " << reason;
        display.Export();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        options.dataDir = testing_support::MakeTempDir("dc-window-input") + "/data";
        options.width = kW;
        options.height = kH;
    }
    void Open() {
        std::string error;
        client = app::WindowClient::Open(options, error);
        ASSERT_TRUE(client) << error;
        client->Step();
    }
    static void Push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    static void Key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        e.key.windowID = WindowId();
        Push(e);
    }
    // A window point from the top-left, as SDL reports the mouse.
    static void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = WindowId();
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = WindowId();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    // A finger at a point of the window in fractions from the top-left, as SDL reports touches.
    static void Finger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 7;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.pressure = 1;
        e.tfinger.windowID = WindowId();
        Push(e);
    }
    static void Window(SDL_WindowEventID what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = Uint8(what);
        e.window.windowID = WindowId();
        Push(e);
    }
    static Uint32 WindowId() { return SDL_GetWindowID(SDL_GL_GetCurrentWindow()); }
    static InputSystem& Input() { return InputSystem::Get(); }

    XvfbDisplay display;
    app::Options options;
    std::unique_ptr<app::WindowClient> client;
};

TEST_F(WindowInputTest, KeysMoveTheStickAndTheMouseIsBothAFingerAndAUiPointer) {
    options.frames = 1000; // a scripted run: never paused, silent
    Open();
    // A button over the left half of the screen, above everything the game shows.
    RectTransform& root = CreateUIObject("TestCanvas");
    root.GetGameObject().AddComponent<Canvas>().sortingOrder = 1000;
    DontDestroyOnLoad(root.GetGameObject()); // start-up moves on to the menu meanwhile
    RectTransform& rt = CreateUIObject("Left", &root);
    rt.SetAnchors({0, 0}, {0.5f, 1});
    rt.SetSizeDelta({0, 0});
    rt.GetGameObject().AddComponent<Image>();
    int clicks = 0;
    rt.GetGameObject().AddComponent<Button>().onClick.Add([&] { ++clicks; }, nullptr);

    Key(SDL_SCANCODE_W, true);
    Key(SDL_SCANCODE_RIGHT, true);
    client->Step();
    EXPECT_TRUE(Input().GetKeyboard().IsPressed(engine::Key::W));
    const Vector2 stick = Input().StickValue("Movement");
    EXPECT_NEAR(stick.x, 0.7071f, 1e-3); // diagonals no faster than straight on
    EXPECT_NEAR(stick.y, 0.7071f, 1e-3);

    // A drag on the right half: a finger for the camera, a pointer over no UI.
    Mouse(SDL_MOUSEMOTION, 500, 100);
    Mouse(SDL_MOUSEBUTTONDOWN, 500, 100);
    client->Step();
    Mouse(SDL_MOUSEMOTION, 540, 100);
    client->Step();
    const Touch* finger = Input().GetTouchscreen().FindTouch(DesktopInputMapping::kMouseFinger);
    ASSERT_NE(finger, nullptr);
    EXPECT_NEAR(finger->position.x, 540, 1);
    EXPECT_NEAR(finger->position.y, kH - 100, 1); // from the bottom, as the engine counts
    EXPECT_NEAR(finger->deltaPosition.x, 40, 1);
    Mouse(SDL_MOUSEBUTTONUP, 540, 100);
    client->Step();

    // A click and a tap on the button reach the UI.
    Mouse(SDL_MOUSEMOTION, 100, 100);
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    Mouse(SDL_MOUSEBUTTONUP, 100, 100);
    Finger(SDL_FINGERDOWN, 0.1f, 0.5f);
    client->Step();
    Finger(SDL_FINGERUP, 0.1f, 0.5f);
    client->Step();
    client->Step();
    EXPECT_EQ(clicks, 2);

    // Losing focus lets go of everything, even what was pressed in the same moment.
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    Finger(SDL_FINGERDOWN, 0.1f, 0.5f);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    client->Step();
    EXPECT_FALSE(Input().GetKeyboard().IsPressed(engine::Key::W));
    EXPECT_FALSE(Input().GetKeyboard().IsPressed(engine::Key::RightArrow));
    EXPECT_EQ(Input().StickValue("Movement"), Vector2(0, 0));
    // The lifts after focus returns click nothing.
    Mouse(SDL_MOUSEBUTTONUP, 100, 100);
    Finger(SDL_FINGERUP, 0.1f, 0.5f);
    // Presses and releases that share a frame are spread over the next ones, so none is lost.
    for (int i = 0; i < 3; ++i)
        client->Step();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Input().GetTouchscreen().TouchCount(), 0);
}

TEST_F(WindowInputTest, FocusLossPausesTheGameAndTheDebugCameraKeepsKeysFromIt) {
    Open(); // interactive: focus decides about pausing
    GameObject& g = GameObject::Create("PauseLog");
    auto& log = g.AddComponent<PauseLog>();
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    client->Step();
    EXPECT_EQ(log.calls, (std::vector<bool>{true, false}));

    // Keys held when the fly camera takes over are released; while it flies the game hears none.
    Key(SDL_SCANCODE_A, true);
    client->Step();
    EXPECT_TRUE(Input().GetKeyboard().IsPressed(engine::Key::A));
    Key(SDL_SCANCODE_F4, true);
    Key(SDL_SCANCODE_F4, false);
    client->Step();
    EXPECT_FALSE(Input().GetKeyboard().IsPressed(engine::Key::A));
    Key(SDL_SCANCODE_D, true);
    client->Step();
    EXPECT_FALSE(Input().GetKeyboard().IsPressed(engine::Key::D));
    EXPECT_EQ(Input().StickValue("Movement"), Vector2(0, 0));
}

TEST_F(WindowInputTest, AWindowSessionRecordsItsDeviceEvents) {
    const std::string path = options.dataDir + "-session.rec";
    options.record = path;
    options.frames = 1000;
    Open();
    Key(SDL_SCANCODE_SPACE, true);
    client->Step();
    Key(SDL_SCANCODE_SPACE, false);
    client->Step();
    client.reset();

    auto text = ReadFile(path);
    ASSERT_TRUE(text);
    std::string error, warning;
    auto recording = InputRecording::Parse(*text, error, warning);
    ASSERT_TRUE(recording) << error;
    std::vector<DeviceEventType> seen;
    for (const RecordedFrame& f : recording->frames)
        for (const DeviceEvent& e : f.events)
            if (e.code == int(engine::Key::Space)) seen.push_back(e.type);
    EXPECT_EQ(seen, (std::vector<DeviceEventType>{DeviceEventType::KeyDown, DeviceEventType::KeyUp}));
    EXPECT_GE(recording->frames.size(), 3u);
}

TEST_F(WindowInputTest, ARecordingThatCannotBeWrittenStopsTheSessionWithItsReason) {
    ASSERT_TRUE(WriteFileAtomic(options.dataDir + "-blocker", "x"));
    options.record = options.dataDir + "-blocker/session.rec";
    options.frames = 10;
    std::string error;
    app::OpenFailure failure = app::OpenFailure::NoWindow;
    EXPECT_FALSE(app::WindowClient::Open(options, error, &failure));
    EXPECT_EQ(failure, app::OpenFailure::BadSession);
    EXPECT_NE(error.find("session.rec"), std::string::npos) << error;
}

// A pad as SDL's virtual joystick driver makes one: it comes and goes like a real one, and
// remembers the last rumble it was asked for.
struct VirtualPad {
    struct Felt {
        int calls = 0;
        Uint16 low = 0, high = 0;
    } felt;
    int index = -1;

    bool Attach() {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        desc.userdata = &felt;
        desc.Rumble = [](void* user, Uint16 low, Uint16 high) {
            auto* f = static_cast<Felt*>(user);
            ++f->calls;
            f->low = low;
            f->high = high;
            return 0;
        };
        index = SDL_JoystickAttachVirtualEx(&desc);
        return index >= 0;
    }
    SDL_Joystick* Opened() const {
        return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    }
};

TEST_F(WindowInputTest, AGamepadDrivesTheStickAndButtonsAndRumbles) {
    options.frames = 1000;
    Open();
    EXPECT_EQ(RumbleSystem::Get().Play({1, 1, 100}), 0); // no pad yet

    VirtualPad pad;
    if (!pad.Attach()) GTEST_SKIP() << "no virtual gamepads in this SDL: " << SDL_GetError();
    client->Step();
    ASSERT_TRUE(Input().GetGamepad(0).IsConnected());
    SDL_Joystick* joystick = pad.Opened();
    ASSERT_NE(joystick, nullptr); // the window opened it for the game

    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768); // pushed away: up
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    client->Step();
    EXPECT_NEAR(Input().StickValue("Movement").y, 1, 1e-3);
    EXPECT_TRUE(Input().GetGamepad(0).IsPressed(GamepadButton::ButtonSouth));

    // Losing focus lets go of what the pad held, as it does for keys.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    client->Step();
    client->Step();
    EXPECT_FALSE(Input().GetGamepad(0).IsPressed(GamepadButton::ButtonSouth));
    EXPECT_EQ(Input().StickValue("Movement"), Vector2(0, 0));

    EXPECT_EQ(RumbleSystem::Get().Play({0.5f, 2.0f, 120}), 1);
    EXPECT_EQ(pad.felt.calls, 1);
    EXPECT_NEAR(pad.felt.low, 0x8000, 2);
    EXPECT_EQ(pad.felt.high, 0xffff); // too strong is full strength

    // The haptics stand-in plays its patterns on the same pads and records who felt them.
    sdk::HapticsSdk::Get().Play(sdk::HapticPattern::HeavyImpact);
    EXPECT_EQ(pad.felt.calls, 2);
    EXPECT_NEAR(pad.felt.low, 0.9 * 0xffff, 2);
    ASSERT_FALSE(sdk::HapticsSdk::Get().Played().empty());
    EXPECT_EQ(sdk::HapticsSdk::Get().Played().back().devicesReached, 1);

    ASSERT_EQ(SDL_JoystickDetachVirtual(pad.index), 0);
    client->Step();
    EXPECT_FALSE(Input().GetGamepad(0).IsConnected());
    EXPECT_EQ(Input().StickValue("Movement"), Vector2(0, 0));
    EXPECT_EQ(RumbleSystem::Get().Play({1, 1, 100}), 0);
}

} // namespace
