/*
 * Drives made-up device events through the input system and counts the callbacks that actions
 * send. Send hands over a key, pad or touch event, Frames lets the engine act on it, and a Counts
 * object watching an action tallies started, performed and canceled. Actions react only while
 * their map is enabled, through the map or through the whole asset. On-screen buttons feed in as
 * the control named by their path, one frame after the finger. A separate test checks the error
 * texts for malformed documents.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputError.h"
#include "engine/input/OnScreenButton.h"
#include "tests/engine/input/InputFixture.h"
#include <functional>

using namespace engine;
using input_tests::Counts;

namespace {

class ActionTest : public input_tests::InputTest {};

// One row of the table of presses. Calling press with true pushes the control and with false lets
// it go, so one loop can treat keyboard, gamepad and touch alike.
struct PressCase {
    const char* name;
    const char* action;
    std::function<void(ActionTest&, bool down)> press;
};

} // namespace

TEST_F(ActionTest, EachPressStartsOnceAndHoldOrReleaseStartsNothing) {
    auto asset = Combat();
    asset->GetActionMap("PlayerControl").Enable();
    // The key is captured by value, because the returned function lives on in the table after this
    // call has ended.
    auto key = [](Key k) {
        return [k](ActionTest& t, bool d) { t.Send(d ? DeviceEvent::KeyDown(k) : DeviceEvent::KeyUp(k)); };
    };
    auto pad = [](GamepadButton b) {
        return [b](ActionTest& t, bool d) { t.Send(d ? DeviceEvent::PadDown(b) : DeviceEvent::PadUp(b)); };
    };
    // A HUD button standing for the gamepad's west button, pressed by a finger through the UI.
    auto& hud = HudElement("JumpButton", 1600, 100, 200, 200).AddComponent<OnScreenButton>();
    // The asset needs no touch binding: the finger's press is passed on as the gamepad's west
    // button, which triggers Jump.
    hud.controlPath = "<Gamepad>/buttonWest";
    // The point (1700, 200) is the middle of the button, which starts at (1600, 100) and measures
    // 200 by 200. Down and up carry the same touch number, so the release belongs to the same
    // finger.
    auto finger = [](ActionTest& t, bool d) {
        t.Send(d ? DeviceEvent::TouchDown(3, {1700, 200}) : DeviceEvent::TouchUp(3, {1700, 200}));
    };
    const PressCase cases[] = {
        {"keyboard x", "Attack", key(Key::X)},
        {"gamepad buttonEast", "Attack", pad(GamepadButton::ButtonEast)},
        {"keyboard space", "Jump", key(Key::Space)},
        {"gamepad dpad/right", "SwitchWeapon", pad(GamepadButton::DpadRight)},
        {"left ctrl", "ActiveCursor", key(Key::LeftCtrl)},
        {"right ctrl", "ActiveCursor", key(Key::RightCtrl)},
        {"digit 1", "Ability", key(Key::Digit1)},
        {"on-screen button", "Jump", finger},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh counters for each row, so the expected numbers are the same whichever control is
        // tested.
        Counts n;
        InputAction& action = asset->GetActionMap("PlayerControl").GetAction(c.action);
        n.Watch(action);
        c.press(*this, true);
        Frames(2); // an on-screen press lands one frame after the finger
        EXPECT_EQ(n.started, 1);
        EXPECT_EQ(n.performed, 1);
        EXPECT_TRUE(action.IsPressed());
        // A control held for thirty more frames must not start the action again.
        Frames(30);
        EXPECT_EQ(n.started, 1);
        c.press(*this, false);
        Frames(2);
        EXPECT_EQ(n.started, 1);
        EXPECT_EQ(n.canceled, 1);
        EXPECT_FALSE(action.IsPressed());
        // A second press shows that the release made the action ready to start again.
        c.press(*this, true);
        Frames(2);
        EXPECT_EQ(n.started, 2);
        c.press(*this, false);
        Frames(2);
        // The handlers added by Watch update n, which ends with this pass of the loop, while the
        // action lives on and some actions come up in two rows. Without clearing, a later press
        // would reach a counter that no longer exists.
        action.started.Clear();
        action.performed.Clear();
        action.canceled.Clear();
    }
}

TEST_F(ActionTest, TwoBindingsOfOneActionMakeOnePress) {
    auto asset = Combat();
    asset->Enable();
    // An action can be looked up by "Map/Action" or, as with ActiveCursor below, by its bare name.
    InputAction& attack = *asset->FindAction("PlayerControl/Attack");
    Counts n;
    n.Watch(attack);
    Send(DeviceEvent::KeyDown(Key::X));
    Frames(1);
    Send(DeviceEvent::PadDown(GamepadButton::ButtonEast));
    Frames(1);
    EXPECT_EQ(n.started, 1) << "a second control of a held action is no new press";
    // Letting go of one control is not yet a release: canceled comes only when the last control
    // that holds the action goes up.
    Send(DeviceEvent::KeyUp(Key::X));
    Frames(1);
    EXPECT_EQ(n.canceled, 0) << "the action is still held by the gamepad";
    EXPECT_TRUE(attack.IsPressed());
    Send(DeviceEvent::PadUp(GamepadButton::ButtonEast));
    Frames(1);
    EXPECT_EQ(n.canceled, 1);
    // Both ctrl keys are one binding: the second is no new press either.
    InputAction& cursor = *asset->FindAction("ActiveCursor");
    Counts c;
    c.Watch(cursor);
    // All three events fall into one frame. The right key goes down before the left one comes up,
    // so the binding is held throughout and gives one start and no cancel.
    Send(DeviceEvent::KeyDown(Key::LeftCtrl));
    Send(DeviceEvent::KeyDown(Key::RightCtrl));
    Send(DeviceEvent::KeyUp(Key::LeftCtrl));
    Frames(1);
    EXPECT_EQ(c.started, 1);
    EXPECT_EQ(c.canceled, 0);
    Send(DeviceEvent::KeyUp(Key::RightCtrl));
    Frames(1);
    EXPECT_EQ(c.canceled, 1);
}

TEST_F(ActionTest, ATapInsideOneFrameStillStarts) {
    auto asset = Combat();
    asset->Enable();
    InputAction& jump = *asset->FindAction("Jump");
    Counts n;
    n.Watch(jump);
    // The key is up again before the frame runs, so looking only at its state at that point would
    // miss the press. Both changes have to count, which gives one start and one cancel in the same
    // frame.
    Send(DeviceEvent::KeyDown(Key::Space));
    Send(DeviceEvent::KeyUp(Key::Space));
    Frames(1);
    EXPECT_EQ(n.started, 1);
    EXPECT_EQ(n.canceled, 1);
    EXPECT_TRUE(jump.WasPressedThisFrame());
    EXPECT_TRUE(jump.WasReleasedThisFrame());
    EXPECT_TRUE(In().GetKeyboard().WasPressedThisFrame(Key::Space));
    // The "this frame" answers hold for a single frame and are gone after the next one.
    Frames(1);
    EXPECT_FALSE(jump.WasPressedThisFrame());
}

TEST_F(ActionTest, DisabledMapsHearNothingAndAControlHeldAtEnableWaitsForItsNextPress) {
    auto asset = Combat();
    InputActionMap& map = asset->GetActionMap("PlayerControl");
    InputAction& jump = map.GetAction("Jump");
    Counts n;
    n.Watch(jump);
    // The key goes down while the map is disabled and stays down across Enable, which sets up the
    // case of a control already held.
    Send(DeviceEvent::KeyDown(Key::Space));
    Frames(1);
    EXPECT_EQ(n.started, 0);
    EXPECT_EQ(jump.Phase(), InputActionPhase::Disabled);
    map.Enable();
    Frames(3);
    EXPECT_EQ(n.started, 0) << "no initial state check";
    Send(DeviceEvent::KeyUp(Key::Space));
    Frames(1);
    // The release ends a press that never started the action, so there is nothing to cancel. Only
    // the next full press counts.
    EXPECT_EQ(n.canceled, 0);
    Send(DeviceEvent::KeyDown(Key::Space));
    Frames(1);
    EXPECT_EQ(n.started, 1);
    EXPECT_EQ(jump.Phase(), InputActionPhase::Performed);
    // The cancel is sent from within Disable, as no frame runs before the check.
    map.Disable();
    EXPECT_EQ(n.canceled, 1) << "disabling lets go of a held action";
    EXPECT_FALSE(jump.IsPressed());
    // The other map of the asset is untouched.
    Counts back;
    back.Watch(asset->GetActionMap("Menu").GetAction("Back"));
    // Menu is enabled while PlayerControl is disabled, which shows that each map of an asset is
    // switched by itself.
    asset->GetActionMap("Menu").Enable();
    Send(DeviceEvent::KeyDown(Key::Escape));
    Frames(1);
    EXPECT_EQ(back.started, 1);
}

TEST_F(ActionTest, AHandlerMayDisableItsMapOrDestroyAnotherAsset) {
    auto asset = Combat();
    // A second asset with the same bindings, so one press of space concerns both. Its counter
    // stays at 0 only if the handler of the first asset runs first and the dispatch then copes
    // with the second one being gone.
    auto other = Combat();
    asset->Enable();
    other->Enable();
    InputActionMap& map = asset->GetActionMap("PlayerControl");
    int performed = 0, otherStarted = 0;
    map.GetAction("Jump").started.Add([&](const InputActionContext& c) {
        EXPECT_EQ(&c.action, &map.GetAction("Jump"));
        EXPECT_EQ(c.control, ControlId::Of(Key::Space));
        // Runs between started and performed of the same press. The map is no longer enabled
        // afterwards, so performed must not follow.
        map.Disable();
        // Destroys an asset, with its own handler for this key, while the event is still being
        // dealt out.
        other.reset();
    });
    map.GetAction("Jump").performed.Add([&](const InputActionContext&) { ++performed; });
    other->FindAction("Jump")->started.Add([&](const InputActionContext&) { ++otherStarted; });
    Send(DeviceEvent::KeyDown(Key::Space));
    Frames(1);
    EXPECT_EQ(performed, 0);
    EXPECT_EQ(otherStarted, 0);
    EXPECT_FALSE(map.IsEnabled());
}

TEST_F(ActionTest, MissingMapsAndActionsAreClearErrors) {
    auto asset = Combat();
    // The Find calls answer a missing name with null, while the Get calls below throw an
    // InputError.
    EXPECT_EQ(asset->FindActionMap("Driving"), nullptr);
    EXPECT_EQ(asset->FindAction("PlayerControl/Fly"), nullptr);
    try {
        asset->GetActionMap("Driving");
        // Reached only if nothing was thrown; without it the test would pass when the error is
        // missing.
        ADD_FAILURE() << "no error";
    } catch (const InputError& e) {
        // The message lists the names that do exist, so a misspelt one is easy to spot. The whole
        // text is compared, so a change of wording has to be made here too.
        EXPECT_STREQ(e.what(),
                     "no action map \"Driving\" in asset \"CombatControl\" (it has: PlayerControl, Menu)");
    }
    try {
        asset->GetActionMap("Menu").GetAction("Fly");
        ADD_FAILURE() << "no error";
    } catch (const InputError& e) {
        EXPECT_STREQ(e.what(), "no action \"Fly\" in map \"Menu\" (it has: Back)");
    }
    // Attack, Jump, SwitchWeapon, ActiveCursor and Ability in PlayerControl, and Back in Menu.
    EXPECT_EQ(asset->AllActions().size(), 6u);
    EXPECT_EQ(asset->AllActions()[1]->Name(), "Jump");
    EXPECT_EQ(asset->AllActions()[1]->Bindings()[1].path, "<Keyboard>/space");
}

// A plain TEST without the engine fixture: the documents are handed straight to FromJson.
TEST(ActionDocument, MalformedDocumentsNameWhatIsWrong) {
    // Each row pairs a document with a piece of text its error must contain, usually the place and
    // the reason. An entry without a usable name is given by its position counted from 1, as in
    // "action 1" for the one whose name is a number.
    const struct {
        const char* json;
        const char* says;
    } cases[] = {
        {R"({"name": "A", "maps": [)", "not valid JSON"},
        {R"([1, 2])", "document: must be a JSON object"},
        {R"({"maps": []})", "document: \"name\" is missing"},
        {R"({"name": "A"})", "document: \"maps\" is missing"},
        {R"({"name": "A", "maps": {}})", "\"maps\" must be an array"},
        {R"({"name": "A", "maps": [{"name": "M"}, {"name": "M"}]})", "a second map is named \"M\""},
        {R"({"name": "A", "maps": [{"name": "M", "actions": [{"name": "J"}]}]})",
         "map \"M\", action \"J\": \"type\" is missing"},
        {R"({"name": "A", "maps": [{"name": "M", "actions": [{"name": "J", "type": "Value"}]}]})",
         "type \"Value\" is not supported"},
        {R"({"name": "A", "maps": [{"name": "M", "actions": [{"name": 3, "type": "Button"}]}]})",
         "map \"M\", action 1: \"name\" must be a string"},
        {R"({"name": "A", "maps": [{"name": "M", "actions": [{"name": "J", "type": "Button", "interactions": "hold"}]}]})",
         "\"interactions\" are not supported"},
        {R"({"name": "A", "maps": [{"name": "M", "actions": [{"name": "J", "type": "Button"}],
            "bindings": [{"path": "<Keyboard>/space", "action": "K"}]}]})",
         "map \"M\", binding 1: no action \"K\" in the map"},
        {R"({"name": "A", "maps": [{"name": "M", "actions": [{"name": "J", "type": "Button"}],
            "bindings": [{"path": "<Keyboard>/spacebar", "action": "J"}]}]})",
         "<Keyboard> has no button control \"spacebar\""},
        {R"({"name": "A", "maps": [{"name": "M", "actions": [{"name": "J", "type": "Button"}],
            "bindings": [{"path": "<Joystick>/trigger", "action": "J"}]}]})",
         "unknown device <Joystick>"},
        {R"({"name": "A", "maps": [{"name": "M", "actions": [{"name": "J", "type": "Button"}],
            "bindings": [{"path": "Keyboard/space", "action": "J"}]}]})",
         "is not of the form <Device>/control"},
        {R"({"name": "A", "maps": [{"name": "M", "actions": [{"name": "J", "type": "Button"}],
            "bindings": [{"path": "", "action": "J", "isComposite": true}]}]})",
         "composite bindings are not supported"},
        {R"({"name": "A", "maps": [{"name": "M", "id": "x", "actions": [{"name": "J", "type": "Button", "id": "x"}]}]})",
         "id \"x\" is used twice"},
        {R"({"name": "A", "maps": [], "controlSchemes": [{"name": "Touch"}]})",
         "control schemes are not supported"},
    };
    for (const auto& c : cases) {
        // Puts the document into the failure output, since the rows have no names of their own.
        SCOPED_TRACE(c.json);
        try {
            InputActionAsset::FromJson(c.json);
            ADD_FAILURE() << "accepted";
        } catch (const InputError& e) {
            // Looks for the piece anywhere in the message, so the words around it may change
            // freely.
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST_F(ActionTest, HudButtonsHoldTheirControlWhileAnyFingerDoes) {
    auto asset = Combat();
    asset->Enable();
    Counts n;
    n.Watch(*asset->FindAction("Jump"));
    auto& left = HudElement("JumpLeft", 0, 0, 100, 100).AddComponent<OnScreenButton>();
    auto& right = HudElement("JumpRight", 1800, 0, 100, 100).AddComponent<OnScreenButton>();
    // Both buttons stand for the same key, so its state depends on the two together and not on the
    // last event.
    left.controlPath = right.controlPath = "<Keyboard>/space";
    // Different touch numbers make these two separate fingers, each on its own button.
    Send(DeviceEvent::TouchDown(0, {50, 50}));
    Send(DeviceEvent::TouchDown(1, {1850, 50}));
    Frames(2);
    EXPECT_TRUE(left.IsPressed() && right.IsPressed());
    Send(DeviceEvent::TouchUp(0, {50, 50}));
    Frames(2);
    EXPECT_EQ(n.started, 1);
    EXPECT_EQ(n.canceled, 0) << "the other button still holds space";
    // A button hidden under the finger lets go of its control.
    right.GetGameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(n.canceled, 1);
    // A tap inside one frame still starts the action once.
    Send(DeviceEvent::TouchDown(2, {50, 50}));
    Send(DeviceEvent::TouchUp(2, {50, 50}));
    // More frames than elsewhere, because both the press and the release of the tap have to pass
    // through the button to the action. Each count goes from 1 to 2.
    Frames(4);
    EXPECT_EQ(n.started, 2);
    EXPECT_EQ(n.canceled, 2);
    // A finger away from every button presses nothing.
    Send(DeviceEvent::TouchDown(4, {900, 500}));
    Frames(2);
    EXPECT_EQ(n.started, 2);
}

TEST_F(ActionTest, ABadControlPathLeavesTheButtonInertWithAClearLine) {
    LogCapture log;
    auto& button = HudElement("Broken", 0, 0, 100, 100).AddComponent<OnScreenButton>();
    // Set after the component is added, so the path cannot be checked at creation. The device is
    // known but has no control of that name.
    button.controlPath = "<Keyboard>/spacebar";
    // The finger lands in the middle of the button, so a miss cannot be the reason that it stays
    // unpressed.
    Send(DeviceEvent::TouchDown(0, {50, 50}));
    Frames(2);
    EXPECT_FALSE(button.IsPressed());
    // The line names both the object and the path, which is enough to find the wrong setting.
    EXPECT_TRUE(log.Contains("on-screen button \"Broken\": control path \"<Keyboard>/spacebar\""));
}
