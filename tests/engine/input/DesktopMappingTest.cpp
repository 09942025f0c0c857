/*
 * Reports key, mouse and gamepad changes to a DesktopInputMapping and checks what the engine makes
 * of them. Each test follows the same path: tell desk what changed, run a frame, then read the
 * result from the input system, the on-screen joystick or counters on an action. Keys and buttons
 * stay held across frames until a release is reported, so later steps in a test build on what
 * earlier ones left down.
 */
#include "engine/core/GameObject.h"
#include "engine/input/DesktopInputMapping.h"
#include "engine/input/OnScreenJoystick.h"
#include "tests/engine/input/InputFixture.h"

using namespace engine;

namespace {

class DesktopMappingTest : public input_tests::InputTest {
protected:
    // The test framework builds a new fixture object for each test, so the mapping starts without
    // keys held by an earlier one.
    DesktopInputMapping desk;
    Vector2 Movement() { return In().StickValue("Movement"); }
};

} // namespace

TEST_F(DesktopMappingTest, DirectionKeysDriveTheMovementJoystick) {
    auto& stick = HudElement("Joystick", 0, 0, 400, 400).AddComponent<OnScreenJoystick>();
    // Zero keeps the dead zone out of the exact values expected below.
    stick.deadZone = 0;
    desk.KeyChanged(engine::Key::W, true);
    Frames(1);
    EXPECT_EQ(Movement(), Vector2(0, 1));
    EXPECT_FLOAT_EQ(stick.Vertical(), 1.0f);
    EXPECT_TRUE(In().GetKeyboard().IsPressed(engine::Key::W));
    desk.KeyChanged(engine::Key::RightArrow, true);
    Frames(1);
    // W and RightArrow together point to (1, 1), whose length is sqrt(2). Scaled back to length 1,
    // each axis is 1 / sqrt(2) = sqrt(0.5), about 0.707.
    EXPECT_FLOAT_EQ(stick.Horizontal(), std::sqrt(0.5f)) << "a diagonal is no faster";
    EXPECT_FLOAT_EQ(stick.Vertical(), std::sqrt(0.5f));
    desk.KeyChanged(engine::Key::W, false);
    // RightArrow is still down from the step above, so A adds -1 to its +1. With W released the
    // vertical axis is 0 as well.
    desk.KeyChanged(engine::Key::A, true);
    Frames(1);
    EXPECT_EQ(Movement(), Vector2(0, 0)) << "left and right cancel";
    desk.KeyChanged(engine::Key::A, false);
    desk.KeyChanged(engine::Key::RightArrow, false);
    Frames(1);
    EXPECT_EQ(Movement(), Vector2(0, 0));
}

TEST_F(DesktopMappingTest, KeysOfTheActionMapWorkAsBoundAndAllLetGoWithTheFocus) {
    auto asset = Combat();
    asset->Enable();
    input_tests::Counts jump, cursor;
    jump.Watch(*asset->FindAction("Jump"));
    cursor.Watch(*asset->FindAction("ActiveCursor"));
    desk.KeyChanged(engine::Key::Space, true);
    // ActiveCursor is bound to the path <Keyboard>/ctrl, which names no side, so the right key
    // alone has to start it.
    desk.KeyChanged(engine::Key::RightCtrl, true);
    Frames(1);
    EXPECT_EQ(jump.started, 1);
    EXPECT_EQ(cursor.started, 1);
    // Losing focus lets go of every key, so none stays held behind another window.
    desk.ReleaseAll();
    Frames(1);
    EXPECT_EQ(jump.canceled, 1);
    EXPECT_EQ(cursor.canceled, 1);
    EXPECT_FALSE(In().GetKeyboard().IsPressed(engine::Key::Space));
}

TEST_F(DesktopMappingTest, TheLeftMouseButtonIsAFinger) {
    E().SetScreenSize(1280, 720);
    desk.MouseMoved({900, 300});
    desk.MouseButtonChanged(MouseButton::Left, true);
    Frames(1);
    const Touchscreen& screen = In().GetTouchscreen();
    ASSERT_EQ(screen.TouchCount(), 1);
    EXPECT_EQ(screen.GetTouch(0).fingerId, DesktopInputMapping::kMouseFinger);
    EXPECT_EQ(screen.GetTouch(0).phase, TouchPhase::Began);
    desk.MouseMoved({960, 310});
    Frames(1);
    EXPECT_EQ(screen.GetTouch(0).phase, TouchPhase::Moved);
    // From (900, 300) to (960, 310) is (60, 10). The finger and the mouse itself must both report
    // the same motion.
    EXPECT_EQ(screen.GetTouch(0).deltaPosition, Vector2(60, 10));
    EXPECT_EQ(In().GetMouse().Delta(), Vector2(60, 10));
    desk.MouseButtonChanged(MouseButton::Left, false);
    Frames(1);
    // The lifted finger is still listed in the frame where it ends, so a reader gets to see the
    // Ended phase.
    EXPECT_EQ(screen.GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(DesktopMappingTest, GamepadButtonsAndLeftStickWork) {
    auto asset = Combat();
    asset->Enable();
    input_tests::Counts attack;
    attack.Watch(*asset->FindAction("Attack"));
    desk.PadConnected(0, true);
    desk.PadButtonChanged(0, GamepadButton::ButtonEast, true);
    desk.PadAxisMoved(0, GamepadAxis::LeftX, -0.6f);
    // The trigger is reported as an axis, yet 0.8 must also read as a pressed button further down.
    desk.PadAxisMoved(0, GamepadAxis::RightTrigger, 0.8f);
    Frames(1);
    EXPECT_EQ(attack.started, 1);
    EXPECT_EQ(Movement(), Vector2(-0.6f, 0));
    ASSERT_NE(In().CurrentGamepad(), nullptr);
    EXPECT_TRUE(In().CurrentGamepad()->IsPressed(GamepadButton::RightTrigger));
    desk.KeyChanged(engine::Key::D, true);
    Frames(1);
    // The key replaces the stick's value and is not added to it: a sum would give -0.6 + 1 = 0.4.
    EXPECT_EQ(Movement(), Vector2(1, 0)) << "held keys win over the stick";
    desk.KeyChanged(engine::Key::D, false);
    Frames(1);
    // No new axis event was sent, so the mapping must have kept -0.6 while the key was overriding
    // it.
    EXPECT_EQ(Movement(), Vector2(-0.6f, 0));
    // Unplugged mid-press: the action lets go and the stick rests.
    desk.PadConnected(0, false);
    Frames(1);
    EXPECT_EQ(attack.canceled, 1);
    EXPECT_EQ(Movement(), Vector2(0, 0));
    EXPECT_EQ(In().CurrentGamepad(), nullptr);
}
