// The desktop mouse held for looking (locked) and free for pointing, and the gamepad's right
// stick, as the desktop mapping hands them to the game.
#include "engine/core/GameObject.h"
#include "engine/input/DesktopInputMapping.h"
#include "engine/ui/Button.h"
#include "tests/engine/input/InputFixture.h"

using namespace engine;

namespace {

class DesktopMouseLookTest : public input_tests::InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        E().SetScreenSize(1280, 720);
    }
    DesktopInputMapping desk;
    const Mouse& TheMouse() { return In().GetMouse(); }
    int Touches() { return In().GetTouchscreen().TouchCount(); }
};

} // namespace

TEST_F(DesktopMouseLookTest, AHeldMouseMovesByItsMotionAndIsNoFinger) {
    desk.MouseMoved({640, 360});
    Frames(1);
    desk.SetMouseLocked(true);
    // A frame's motion adds up, however far past the screen's edge it would carry a pointer.
    desk.MouseMovedBy({700, 0});
    desk.MouseMovedBy({500, -40});
    desk.MouseMoved({10, 10}); // where a held cursor happens to sit means nothing
    Frames(1);
    EXPECT_EQ(TheMouse().Delta(), Vector2(1200, -40));
    Frames(1);
    EXPECT_EQ(TheMouse().Delta(), Vector2(0, 0)) << "no motion, no look";
    desk.MouseButtonChanged(MouseButton::Left, true);
    desk.MouseButtonChanged(MouseButton::Right, true);
    desk.MouseMovedBy({-30, 5});
    Frames(1);
    EXPECT_TRUE(TheMouse().IsPressed(MouseButton::Left)) << "the left button fires";
    EXPECT_TRUE(TheMouse().IsPressed(MouseButton::Right)) << "the right button aims";
    EXPECT_EQ(TheMouse().Delta(), Vector2(-30, 5));
    EXPECT_EQ(Touches(), 0) << "a held mouse touches nothing";
    desk.MouseButtonChanged(MouseButton::Left, false);
    desk.MouseButtonChanged(MouseButton::Right, false);
    // Freed, it points again: the platform places it where the cursor is, and a press is a
    // finger there.
    desk.SetMouseLocked(false);
    desk.MouseMoved({900, 300});
    desk.MouseButtonChanged(MouseButton::Left, true);
    Frames(1);
    ASSERT_EQ(Touches(), 1);
    EXPECT_EQ(In().GetTouchscreen().GetTouch(0).fingerId, DesktopInputMapping::kMouseFinger);
    EXPECT_EQ(In().GetTouchscreen().GetTouch(0).position, Vector2(900, 300));
}

TEST_F(DesktopMouseLookTest, HoldingTheMouseLiftsItsFingerWithoutAClick) {
    GameObject& g = HudElement("Button", 800, 200, 200, 200);
    auto& button = g.AddComponent<Button>();
    button.targetGraphic = g.GetComponent<Image>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    desk.MouseMoved({900, 300});
    desk.MouseButtonChanged(MouseButton::Left, true);
    Frames(1);
    ASSERT_EQ(Touches(), 1);
    desk.SetMouseLocked(true); // the game took the mouse for looking while it was pressed
    desk.MouseButtonChanged(MouseButton::Left, false);
    Frames(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Touches(), 0);
    EXPECT_FALSE(TheMouse().IsPressed(MouseButton::Left));
    // Free again, an ordinary click clicks.
    desk.SetMouseLocked(false);
    desk.MouseMoved({900, 300});
    desk.MouseButtonChanged(MouseButton::Left, true);
    Frames(1);
    desk.MouseButtonChanged(MouseButton::Left, false);
    Frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(DesktopMouseLookTest, LosingTheFocusLetsGoOfMouseButtonsHeldForFiring) {
    desk.SetMouseLocked(true);
    desk.MouseButtonChanged(MouseButton::Left, true);
    desk.MouseButtonChanged(MouseButton::Right, true);
    Frames(1);
    desk.ReleaseAll();
    Frames(1);
    EXPECT_FALSE(TheMouse().IsPressed(MouseButton::Left));
    EXPECT_FALSE(TheMouse().IsPressed(MouseButton::Right));
    // The button's real release, arriving after, is no second release.
    desk.MouseButtonChanged(MouseButton::Left, false);
    Frames(1);
    EXPECT_FALSE(TheMouse().WasReleasedThisFrame(MouseButton::Left));
}

TEST_F(DesktopMouseLookTest, TheRightStickLooksAndLeavesTheMovementAlone) {
    desk.PadConnected(0, true);
    desk.PadAxisMoved(0, GamepadAxis::RightX, 0.8f);
    desk.PadAxisMoved(0, GamepadAxis::RightY, -0.5f);
    Frames(1);
    ASSERT_NE(In().CurrentGamepad(), nullptr);
    EXPECT_EQ(In().CurrentGamepad()->RightStick(), Vector2(0.8f, -0.5f));
    EXPECT_EQ(In().StickValue("Movement"), Vector2(0, 0));
    desk.PadAxisMoved(0, GamepadAxis::LeftY, 1);
    Frames(1);
    EXPECT_EQ(In().StickValue("Movement"), Vector2(0, 1));
    EXPECT_EQ(In().CurrentGamepad()->RightStick(), Vector2(0.8f, -0.5f)) << "both sticks at once";
}
