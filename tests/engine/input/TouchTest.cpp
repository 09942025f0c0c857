/*
 * Feeds device events to the input system and checks what a game polling it sees: the touch list,
 * the on-screen joystick and the named virtual axes. Tests queue events with Send and then run
 * Frames, since the checks read the state left by the last frame. Several events queued before one
 * frame are either merged, as with moves, or spread over later frames, as with taps. The joystick
 * tests go on from there, turning one finger's offset into axis values and falling back on a
 * device stick of the same name.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/OnScreenJoystick.h"
#include "tests/engine/input/InputFixture.h"

using namespace engine;

namespace {

class TouchTest : public input_tests::InputTest {
protected:
    const Touchscreen& Screen() { return In().GetTouchscreen(); }
    // A wrong count is recorded with EXPECT, because a fatal gtest assertion cannot be used in a
    // function that returns a value. Control therefore still reaches GetTouch(0) when the count is
    // off.
    const Touch& Only() {
        EXPECT_EQ(Screen().TouchCount(), 1);
        return Screen().GetTouch(0);
    }
};

} // namespace

TEST_F(TouchTest, ATouchGoesThroughItsPhasesWithMotionPerFrame) {
    Send(DeviceEvent::TouchDown(4, {1500, 300}));
    Frames(1);
    EXPECT_EQ(Only().phase, TouchPhase::Began);
    EXPECT_EQ(Only().fingerId, 4);
    EXPECT_EQ(Only().deltaTime, 0.0f);
    Frames(1);
    EXPECT_EQ(Only().phase, TouchPhase::Stationary);
    EXPECT_EQ(Only().deltaPosition, Vector2(0, 0));
    // Both moves land in one frame, so the delta runs from the last frame's (1500, 300) to (1530,
    // 290), which is (30, -10) and not just the last hop of (20, -10).
    Send(DeviceEvent::TouchMove(4, {1510, 300}));
    Send(DeviceEvent::TouchMove(4, {1530, 290}));
    Frames(1);
    EXPECT_EQ(Only().phase, TouchPhase::Moved);
    EXPECT_EQ(Only().deltaPosition, Vector2(30, -10)) << "the motion of the whole frame";
    EXPECT_FLOAT_EQ(Only().deltaTime, 1.0f / 60);
    EXPECT_EQ(Only().startPosition, Vector2(1500, 300));
    Send(DeviceEvent::TouchUp(4, {1540, 290}));
    Frames(1);
    EXPECT_EQ(Only().phase, TouchPhase::Ended);
    EXPECT_EQ(Only().position, Vector2(1540, 290));
    // An ended touch stays listed for the one frame that reports Ended and is gone in the next.
    Frames(1);
    EXPECT_EQ(Screen().TouchCount(), 0);
}

TEST_F(TouchTest, ATapInsideOneFrameShowsBeganThenEnded) {
    // Three events arrive before a single frame. They must come out one phase per frame, or a game
    // that polls once a frame would miss the tap.
    Send(DeviceEvent::TouchDown(1, {100, 100}));
    Send(DeviceEvent::TouchUp(1, {100, 100}));
    Send(DeviceEvent::TouchDown(1, {200, 200}));
    Frames(1);
    EXPECT_EQ(Only().phase, TouchPhase::Began);
    Frames(1);
    EXPECT_EQ(Only().phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(Only().phase, TouchPhase::Began) << "the finger's second tap follows";
    EXPECT_EQ(Only().position, Vector2(200, 200));
}

TEST_F(TouchTest, FingersKeepTheirIdsOrderAndPrimary) {
    Send(DeviceEvent::TouchDown(7, {100, 100}));
    Frames(1);
    Send(DeviceEvent::TouchDown(2, {1800, 500}));
    Frames(1);
    ASSERT_EQ(Screen().TouchCount(), 2);
    EXPECT_EQ(Screen().GetTouch(0).fingerId, 7) << "in the order the fingers went down";
    EXPECT_EQ(Screen().GetTouch(1).fingerId, 2);
    EXPECT_EQ(Screen().PrimaryTouch()->fingerId, 7);
    Send(DeviceEvent::TouchMove(2, {1850, 500}));
    // Finger 7 is the primary. Its cancelled touch can still be looked up during the frame that
    // reports the cancel.
    Send(DeviceEvent::TouchCancel(7));
    Frames(1);
    EXPECT_EQ(Screen().FindTouch(7)->phase, TouchPhase::Cancelled);
    EXPECT_EQ(Screen().FindTouch(2)->phase, TouchPhase::Moved);
    Frames(1);
    EXPECT_EQ(Screen().TouchCount(), 1);
    EXPECT_EQ(Screen().PrimaryTouch(), nullptr) << "no new primary while a finger is still down";
    // Two frames are run so that the first reports Ended and the second empties the list. Finger 5
    // then goes down on a clear screen and becomes primary.
    Send(DeviceEvent::TouchUp(2, {1850, 500}));
    Frames(2);
    Send(DeviceEvent::TouchDown(5, {10, 10}));
    Frames(1);
    EXPECT_EQ(Screen().PrimaryTouch()->fingerId, 5);
}

TEST_F(TouchTest, StrayFingerEventsAreLoggedAndChangeNothing) {
    LogCapture log;
    Send(DeviceEvent::TouchMove(3, {1, 1}));
    Send(DeviceEvent::TouchUp(3, {1, 1}));
    Frames(1);
    EXPECT_EQ(Screen().TouchCount(), 0);
    EXPECT_TRUE(log.Contains("finger 3 moved while not down"));
    EXPECT_TRUE(log.Contains("finger 3 lifted while not down"));
}

TEST_F(TouchTest, JoystickFollowsItsFingerWithinRangeAndDeadZone) {
    GameObject& pad = HudElement("Joystick", 0, 0, 600, 600);
    auto& j = pad.AddComponent<OnScreenJoystick>();
    j.radius = 100;
    j.deadZone = 0.2f;
    EXPECT_EQ(OnScreenJoystick::Find("Movement"), &j);
    EXPECT_EQ(OnScreenJoystick::Find("Camera"), nullptr);
    // One event and one frame per call, so each check below sees the effect of that event alone.
    auto finger = [&](DeviceEvent e) {
        Send(std::move(e));
        Frames(1);
    };
    finger(DeviceEvent::TouchDown(0, {300, 300}));
    EXPECT_TRUE(j.IsDragged());
    EXPECT_EQ(j.Value(), Vector2(0, 0)) << "the neutral point is where the finger went down";
    // 10 of a radius of 100 is 0.1, below the dead zone of 0.2.
    finger(DeviceEvent::TouchMove(0, {310, 300}));
    EXPECT_EQ(j.Horizontal(), 0.0f) << "inside the dead zone";
    // 60 / 100 = 0.6, and (0.6 - 0.2) / (1 - 0.2) = 0.5, so the value grows from 0 at the dead
    // zone's edge without a jump.
    finger(DeviceEvent::TouchMove(0, {360, 300}));
    EXPECT_FLOAT_EQ(j.Horizontal(), 0.5f) << "rescaled past the dead zone";
    // An offset of -300 is three times the radius and is cut to -1. The sign follows the screen's
    // y.
    finger(DeviceEvent::TouchMove(0, {300, 0}));
    EXPECT_FLOAT_EQ(OnScreenJoystick::GetVerticalAxis("Movement"), -1.0f) << "clamped to the rim";
    // Finger 1 also goes down inside the rectangle, but finger 0 holds the joystick until it
    // lifts.
    finger(DeviceEvent::TouchDown(1, {100, 500}));
    finger(DeviceEvent::TouchMove(1, {500, 500}));
    EXPECT_FLOAT_EQ(j.Vertical(), -1.0f) << "another finger does not move it";
    finger(DeviceEvent::TouchUp(0, {300, 0}));
    EXPECT_EQ(j.Value(), Vector2(0, 0));
    // A fixed base measures from the middle of the joystick's rectangle.
    j.floatingBase = false;
    // The middle is (300, 300), so a press at y = 350 already counts as 50 / 100 = 0.5. A floating
    // base would read 0 here.
    finger(DeviceEvent::TouchDown(2, {300, 350}));
    EXPECT_FLOAT_EQ(j.Vertical(), (0.5f - 0.2f) / 0.8f);
    finger(DeviceEvent::TouchUp(2, {300, 350}));
    // With no finger on it, the devices' stick of the same name drives it.
    Send(DeviceEvent::Stick("Movement", {0, 1}));
    // Had the joystick taken any stick and not just its namesake, this one would show up in
    // Horizontal.
    Send(DeviceEvent::Stick("Camera", {1, 0}));
    Frames(1);
    EXPECT_FLOAT_EQ(j.Vertical(), 1.0f);
    EXPECT_EQ(j.Horizontal(), 0.0f);
    pad.SetActive(false);
    EXPECT_EQ(OnScreenJoystick::Find("Movement"), nullptr);
    EXPECT_EQ(OnScreenJoystick::GetHorizontalAxis("Movement"), 0.0f);
}

TEST_F(TouchTest, JoystickResetDropsTheHeldFingerUntilItPressesAgain) {
    auto& j = HudElement("Joystick", 0, 0, 600, 600).AddComponent<OnScreenJoystick>();
    // Without a dead zone the values below are plain offset / radius.
    j.deadZone = 0;
    j.radius = 100;
    Send(DeviceEvent::TouchDown(3, {100, 100}));
    Frames(1);
    Send(DeviceEvent::TouchMove(3, {100, 200}));
    Frames(1);
    ASSERT_FLOAT_EQ(j.Vertical(), 1.0f);
    // Finger 3 is still down here. The value and the drag end at once, before another frame runs.
    OnScreenJoystick::ResetJoystick("Movement");
    EXPECT_EQ(j.Value(), Vector2(0, 0));
    EXPECT_FALSE(j.IsDragged());
    Send(DeviceEvent::TouchMove(3, {100, 250}));
    Frames(1);
    EXPECT_EQ(j.Value(), Vector2(0, 0)) << "the old finger moves nothing";
    Send(DeviceEvent::TouchUp(3, {100, 250}));
    Frames(1);
    Send(DeviceEvent::TouchDown(3, {500, 500}));
    Frames(1);
    // The new press made (500, 500) the neutral point, so this is -50 / 100.
    Send(DeviceEvent::TouchMove(3, {450, 500}));
    Frames(1);
    EXPECT_FLOAT_EQ(j.Horizontal(), -0.5f);
    // A reset also forgets the devices' value until they report one again.
    Send(DeviceEvent::TouchUp(3, {450, 500}));
    Send(DeviceEvent::Stick("Movement", {1, 0}));
    Frames(1);
    ASSERT_FLOAT_EQ(j.Horizontal(), 1.0f);
    // No new stick event follows, so the frame after the reset must not bring the old 1 back.
    j.Reset();
    Frames(1);
    EXPECT_EQ(j.Horizontal(), 0.0f);
}

TEST_F(TouchTest, VirtualAxesAreFoundOrRegisteredOnce) {
    VirtualAxes& axes = In().Axes();
    EXPECT_FALSE(axes.Exists("VirtualHorizontal"));
    // An unknown name reads as 0, so callers need not check Exists first.
    EXPECT_EQ(axes.Value("VirtualHorizontal"), 0.0f);
    Ref<VirtualAxis> a = axes.Register("VirtualHorizontal");
    Ref<VirtualAxis> again = axes.Register("VirtualHorizontal");
    EXPECT_EQ(a, again) << "registering an existing name answers with that axis";
    a->Update(0.25f);
    EXPECT_EQ(axes.Value("VirtualHorizontal"), 0.25f);
    // Updating a name that was not registered creates its axis.
    axes.Update("VirtualMouseX", -2);
    EXPECT_EQ(axes.Find("VirtualMouseX")->Value(), -2.0f);
    axes.Unregister("VirtualHorizontal");
    EXPECT_FALSE(a) << "a holder's reference reads absent once the axis is gone";
    EXPECT_TRUE(axes.Exists("VirtualMouseX"));
}
