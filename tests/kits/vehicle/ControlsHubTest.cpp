/*
 * Feeds keyboard, pad and touch events to the controls hub and checks the input record that
 * vehicles read. Events are queued with Send and take effect as frames run, and the record is
 * filled on physics steps, so a test sends, calls Steps and then looks at In(). SetDriving decides
 * whether the hub listens, and also swaps the on-foot controls for the driving ones. Later tests
 * cover clearing the record, the driving camera's buttons and replacing the action document.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "kits/vehicle/camera/DrivingCamera.h"
#include "kits/vehicle/controls/DrivingActions.h"
#include "kits/vehicle/controls/OnScreenDrivingControls.h"
#include "kits/vehicle/controls/VehicleControlsHub.h"
#include "tests/support/TestEngine.h"
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace engine;
using kits::VehicleControlsHub;
using kits::VehicleInput;

// Holds the hub and the on-foot object as plain pointers into the current scene. Fresh() replaces
// both, so a reference taken from them before that call must not be used after it.
class ControlsHubTest : public testing_support::EngineTest {
protected:
    VehicleControlsHub* hub = nullptr;
    GameObject* onFoot = nullptr;

    void SetUp() override {
        // The base has to start the engine before Build can make a scene and its objects.
        EngineTest::SetUp();
        Build();
    }
    // A new engine with the hub alone, for each case of a table.
    void Fresh() {
        RestartEngine();
        Build();
    }
    void Build() {
        E().GetScenes().CreateEmptyScene("Drive");
        hub = &GameObject::Create("VehicleControls").AddComponent<VehicleControlsHub>();
        onFoot = &GameObject::Create("OnFootControls");
        hub->onFootControls = onFoot;
    }
    static void Send(DeviceEvent e) { InputSystem::Get().Queue(std::move(e)); }
    // One frame at 60 a second holds a physics step of 0.02 s or none; this many frames hold `n`.
    void Steps(int n) { Frames(int(std::ceil(n * 0.02 * 60)) + 1); }
    // Returns the hub's own record by reference, so each call shows the state at that moment.
    const VehicleInput& In() const { return hub->Input(); }

    // The on-screen controls on a screen-sized canvas, and a finger on one of them.
    kits::OnScreenDrivingControls Touch() {
        RectTransform& canvas = CreateUIObject("Hud");
        canvas.GetGameObject().AddComponent<Canvas>();
        kits::OnScreenDrivingControls c = kits::BuildOnScreenDrivingControls(canvas, *hub);
        hub->drivingControls = c.root;
        return c;
    }
    static Vector2 Centre(const GameObject& g) {
        // Corners 0 and 2 are opposite each other, so their average is the middle, in the screen
        // positions that touch events use.
        Vector2 corners[4];
        static_cast<const RectTransform&>(g.GetTransform()).ScreenCorners(corners);
        return (corners[0] + corners[2]) * 0.5f;
    }
};

TEST_F(ControlsHubTest, KeysAndThePadFillTheRecordWhileDriving) {
    struct Case {
        const char* what;
        std::vector<DeviceEvent> press;
        std::function<bool(const VehicleInput&)> expect;
    };
    // What is left beyond the dead zone is stretched back over the full range. A trigger at 0.6
    // gives (0.6 - 0.15) / 0.85, about 0.53, and a stick at -0.5 gives about -0.41, so leaving the
    // dead zone causes no jump.
    const float dz = 0.15f;
    const Case cases[] = {
        {"W",
         {DeviceEvent::KeyDown(Key::W)},
         [](const VehicleInput& i) { return i.throttle == 1 && i.brake == 0; }},
        {"up arrow",
         {DeviceEvent::KeyDown(Key::UpArrow)},
         [](const VehicleInput& i) { return i.throttle == 1; }},
        {"S",
         {DeviceEvent::KeyDown(Key::S)},
         [](const VehicleInput& i) { return i.brake == 1 && i.throttle == 0; }},
        {"down arrow",
         {DeviceEvent::KeyDown(Key::DownArrow)},
         [](const VehicleInput& i) { return i.brake == 1; }},
        {"space", {DeviceEvent::KeyDown(Key::Space)}, [](const VehicleInput& i) { return i.handbrake; }},
        {"H", {DeviceEvent::KeyDown(Key::H)}, [](const VehicleInput& i) { return i.horn && !i.handbrake; }},
        {"shift", {DeviceEvent::KeyDown(Key::LeftShift)}, [](const VehicleInput& i) { return i.boost; }},
        {"W and S",
         {DeviceEvent::KeyDown(Key::W), DeviceEvent::KeyDown(Key::S)},
         [](const VehicleInput& i) { return i.throttle == 1 && i.brake == 1; }},
        {"right trigger part way",
         {DeviceEvent::PadAxis(GamepadAxis::RightTrigger, 0.6f)},
         [&](const VehicleInput& i) { return std::abs(i.throttle - (0.6f - dz) / (1 - dz)) < 1e-5f; }},
        {"right trigger in its dead zone",
         {DeviceEvent::PadAxis(GamepadAxis::RightTrigger, 0.1f)},
         [](const VehicleInput& i) { return i.throttle == 0; }},
        {"left trigger",
         {DeviceEvent::PadAxis(GamepadAxis::LeftTrigger, 1)},
         [](const VehicleInput& i) { return i.brake == 1; }},
        {"left stick half left",
         {DeviceEvent::PadAxis(GamepadAxis::LeftX, -0.5f)},
         [&](const VehicleInput& i) { return std::abs(i.steer + (0.5f - dz) / (1 - dz)) < 1e-5f; }},
        {"pad west",
         {DeviceEvent::PadDown(GamepadButton::ButtonWest)},
         [](const VehicleInput& i) { return i.handbrake; }},
        {"pad stick press",
         {DeviceEvent::PadDown(GamepadButton::LeftStickPress)},
         [](const VehicleInput& i) { return i.horn; }},
    };
    for (const Case& c : cases) {
        // A new engine for each row keeps keys and axes held in one case from showing up in the
        // next.
        Fresh();
        hub->SetDriving(true);
        // Driving is switched on a frame before the press, so the press arrives as a fresh one; a
        // key already held at the switch would not count.
        Frames(1);
        for (const DeviceEvent& e : c.press)
            Send(e);
        Steps(2);
        EXPECT_TRUE(c.expect(In())) << c.what << ": throttle " << In().throttle << " brake " << In().brake
                                    << " steer " << In().steer;
    }

    // On foot the same keys ask nothing of any vehicle.
    Fresh();
    // SetDriving has not been called since Fresh(), so the hub is still in its on-foot state.
    Send(DeviceEvent::KeyDown(Key::W));
    Send(DeviceEvent::PadAxis(GamepadAxis::LeftTrigger, 1));
    Steps(3);
    EXPECT_EQ(In().throttle, 0);
    EXPECT_EQ(In().brake, 0);
}

TEST_F(ControlsHubTest, SteeringKeysTurnTheWheelSmoothlyAndLetItReturnToTheCentre) {
    hub->SetDriving(true);
    Frames(1);
    Send(DeviceEvent::KeyDown(Key::D));
    Steps(1);
    const float first = In().steer;
    EXPECT_GT(first, 0);
    // At 2.5 a second, one step of 0.02 s moves the wheel 0.05. Even the three frames that
    // Steps(1) runs leave it well under 0.2.
    EXPECT_LT(first, 0.2f); // not full lock at once
    Steps(30);              // 0.6 s at 2.5 a second
    EXPECT_FLOAT_EQ(In().steer, 1);

    // Let go: back to the centre, quicker than it went out, and no further.
    Send(DeviceEvent::KeyUp(Key::D));
    Steps(5);
    // Bounds on both sides: the wheel has clearly begun to return but has not snapped to the
    // centre.
    EXPECT_GT(In().steer, 0.3f);
    EXPECT_LT(In().steer, 0.8f);
    Steps(15);
    // Exactly 0, which shows that the return stops at the centre instead of swinging past it.
    EXPECT_EQ(In().steer, 0);

    // Full right, then left: the wheel comes back at the return rate before going out again.
    Send(DeviceEvent::KeyDown(Key::RightArrow));
    Steps(30);
    Send(DeviceEvent::KeyUp(Key::RightArrow));
    // The release and the opposite press are queued with no frame between them, so the hub goes
    // straight from one key to the other.
    Send(DeviceEvent::KeyDown(Key::LeftArrow));
    Frames(1);
    Steps(12);
    EXPECT_LT(In().steer, 0.05f);
    // From about the centre, full left takes 0.4 s at 2.5 a second; forty steps allow 0.8 s.
    Steps(40);
    EXPECT_FLOAT_EQ(In().steer, -1);

    // The pad's stick sets the wheel where it is held; let go, the wheel eases back.
    Send(DeviceEvent::KeyUp(Key::LeftArrow));
    Send(DeviceEvent::PadAxis(GamepadAxis::LeftX, 1));
    Steps(1);
    // The wheel was at full left a moment ago, so reaching 1 this soon shows that a held stick
    // bypasses the gradual rate used for keys.
    EXPECT_FLOAT_EQ(In().steer, 1);
    Send(DeviceEvent::PadAxis(GamepadAxis::LeftX, 0));
    Steps(2);
    EXPECT_GT(In().steer, 0.5f);
    Steps(20);
    EXPECT_EQ(In().steer, 0);
}

TEST_F(ControlsHubTest, TheOnScreenPedalsAndSteeringPressThroughTheUi) {
    kits::OnScreenDrivingControls touch = Touch();
    // The hub hides the driving controls as long as nobody is driving. The checks after SetDriving
    // run without a frame, so the swap has to happen inside the call.
    EXPECT_FALSE(touch.root->ActiveSelf());
    hub->SetDriving(true);
    EXPECT_TRUE(touch.root->ActiveSelf());
    EXPECT_FALSE(onFoot->ActiveSelf());
    Frames(2);

    // The touch numbers tell the fingers apart, so the gas and the steering can be held together
    // and let go separately.
    Send(DeviceEvent::TouchDown(1, Centre(*touch.gas)));
    Send(DeviceEvent::TouchDown(2, Centre(*touch.steerRight)));
    Steps(10);
    EXPECT_EQ(In().throttle, 1);
    // The on-screen button steers at the same gradual rate as a key: ten steps of 0.05 come to
    // about 0.5, so the wheel is on its way but not at full lock.
    EXPECT_GT(In().steer, 0.3f);
    EXPECT_LT(In().steer, 1);
    // The gas slides off; the brake and the handbrake take two fingers.
    Send(DeviceEvent::TouchUp(1, Centre(*touch.gas)));
    Send(DeviceEvent::TouchDown(3, Centre(*touch.brake)));
    Send(DeviceEvent::TouchDown(4, Centre(*touch.handbrake)));
    Steps(2);
    EXPECT_EQ(In().throttle, 0);
    EXPECT_EQ(In().brake, 1);
    EXPECT_TRUE(In().handbrake);
    // The movement keys underneath were never touched: nothing pressed the real keyboard.
    EXPECT_FALSE(InputSystem::Get().GetKeyboard().IsPressedOn(Key::W, 0));

    // Handing control back hides the pedals, lets go of what they held and clears the record.
    hub->SetDriving(false);
    EXPECT_FALSE(touch.root->ActiveSelf());
    EXPECT_TRUE(onFoot->ActiveSelf());
    Steps(2);
    EXPECT_EQ(In().brake, 0);
    EXPECT_EQ(In().steer, 0);
    EXPECT_FALSE(In().handbrake);
    EXPECT_FALSE(InputSystem::Get().GetKeyboard().IsPressed(Key::S));
}

TEST_F(ControlsHubTest, ResetClearsTheRecordAndNothingHeldLurchesTheNextVehicle) {
    hub->SetDriving(true);
    Frames(1);
    Send(DeviceEvent::KeyDown(Key::W));
    Send(DeviceEvent::KeyDown(Key::D));
    Send(DeviceEvent::KeyDown(Key::LeftShift));
    Steps(20);
    ASSERT_EQ(In().throttle, 1);
    ASSERT_GT(In().steer, 0.5f);
    hub->ResetInputs();
    // Read without running a frame, so the reset must clear the record at once and not on the next
    // physics step, though the keys are still down.
    EXPECT_EQ(In().throttle, 0);
    EXPECT_EQ(In().brake, 0);
    EXPECT_EQ(In().steer, 0);
    EXPECT_FALSE(In().boost);
    EXPECT_FALSE(In().handbrake);

    // Out and into another car with W still held: it waits for a fresh press.
    hub->SetDriving(false);
    hub->SetDriving(true);
    // W has been down throughout, and five steps pass to show that it stays ignored and is not
    // merely late.
    Steps(5);
    EXPECT_EQ(In().throttle, 0);
    // Both events go in before any frame runs, and the release followed by a press is enough to
    // count as new.
    Send(DeviceEvent::KeyUp(Key::W));
    Send(DeviceEvent::KeyDown(Key::W));
    Steps(1);
    EXPECT_EQ(In().throttle, 1);
}

TEST_F(ControlsHubTest, LookBackAndChangeViewDriveTheDrivingCamera) {
    auto& camObject = GameObject::Create("Main Camera");
    // The tag and the Camera component make this the scene's main camera; the hub is handed the
    // driving camera on it directly.
    camObject.SetTag(tags::MainCamera);
    camObject.AddComponent<Camera>();
    auto& cam = camObject.AddComponent<kits::DrivingCamera>();
    cam.SetUp(&GameObject::Create("Car").GetTransform(), {});
    hub->drivingCamera = &cam;
    hub->SetDriving(true);
    Frames(1);
    Send(DeviceEvent::KeyDown(Key::B));
    // Looking back lasts as long as B is held and ends on release, unlike the view change, which
    // acts once per press.
    Frames(1);
    EXPECT_TRUE(cam.LookingBack());
    Send(DeviceEvent::KeyUp(Key::B));
    Send(DeviceEvent::PadDown(GamepadButton::DpadUp));
    Frames(1);
    EXPECT_FALSE(cam.LookingBack());
    EXPECT_EQ(cam.CurrentView(), 1);
    Frames(3); // held, not pressed again
    EXPECT_EQ(cam.CurrentView(), 1);
    Send(DeviceEvent::PadUp(GamepadButton::DpadUp));
    Send(DeviceEvent::KeyDown(Key::C));
    Frames(1);
    // The key on the keyboard does the same job as the pad's button, and a second change comes
    // round to view 0 again.
    EXPECT_EQ(cam.CurrentView(), 0);
}

TEST_F(ControlsHubTest, ADocumentOfTheGamesOwnRebindsAndABadOneFallsBackToTheKits) {
    // The game's document drives with Q alone and has no horn at all.
    std::string own(kits::driving::DefaultDocument());
    // Changes the first match only. If the default document no longer had that text, find would
    // give npos and std::string::replace would throw, so the test cannot go on with an unchanged
    // document.
    auto replace = [&](const std::string& from, const std::string& to) {
        own.replace(own.find(from), from.size(), to);
    };
    replace("\"<Keyboard>/w\"", "\"<Keyboard>/q\"");
    // Renames each mention of the action, 6 being the length of the name with its quotes. The new
    // name does not contain the old text, so the search runs out and the loop ends.
    for (size_t at; (at = own.find("\"Horn\"")) != std::string::npos;)
        own.replace(at, 6, "\"Hooter\"");
    {
        LogCapture log;
        // The document is put in place before driving starts, because a missing action is reported
        // by the time SetDriving returns.
        hub->actionDocument = own;
        hub->SetDriving(true);
        EXPECT_TRUE(log.Contains("no driving action \"Horn\""));
    }
    Send(DeviceEvent::KeyDown(Key::Q));
    Send(DeviceEvent::KeyDown(Key::H));
    Steps(2);
    EXPECT_EQ(In().throttle, 1);
    EXPECT_FALSE(In().horn);
    // On-screen buttons press whatever control the action is bound to, so the gas button follows
    // the move from W to Q.
    EXPECT_EQ(hub->OnScreenControlOf(kits::driving::kThrottle), "<Keyboard>/q");

    LogCapture log;
    // The text breaks off inside the list of maps. It is swapped in while driving, and asking for
    // the map is enough to have it read, reported and replaced by the kit's own, where W is the
    // throttle again.
    hub->actionDocument = "{\"name\": \"DrivingControl\", \"maps\": [";
    Send(DeviceEvent::KeyUp(Key::Q));
    Send(DeviceEvent::KeyDown(Key::W));
    EXPECT_NE(hub->DrivingMap(), nullptr);
    EXPECT_TRUE(log.Contains("cannot be read"));
    Steps(2);
    EXPECT_EQ(In().throttle, 1);
}

} // namespace
