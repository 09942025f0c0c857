// The input hub and the camera-rotation area, driven through the real input phase.
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/player/input/ExtraInputManager.h"
#include "game/player/input/RotationJoystick.h"
#include "tests/game/core/GameTest.h"
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

namespace {

using engine::DeviceEvent;
using engine::Key;

// Device events are queued and a frame is run after them, so each press or touch passes through
// the real input phase before anything is checked. The hub tests compare the action document with
// what is expected and count the events that keys and pad raise. The derived fixture adds a canvas
// with a rotation area and feeds it touches, then reads the static delta and pointer flag and the
// virtual axis. An event that is queued without a frame after it has no effect yet.
class InputHubTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        E().GetScenes().CreateEmptyScene("Hub");
    }
    engine::InputSystem& In() { return engine::InputSystem::Get(); }
    void Press(Key k) {
        In().Queue(DeviceEvent::KeyDown(k));
        Frames(1);
    }
    void Release(Key k) {
        In().Queue(DeviceEvent::KeyUp(k));
        Frames(1);
    }
};

TEST_F(InputHubTest, TheDocumentHoldsOneMapOfEightButtonActionsInOrder) {
    const auto doc = nlohmann::json::parse(game::PlayerInput::Document());
    EXPECT_EQ(doc["name"], "CombatControl");
    ASSERT_EQ(doc["maps"].size(), 1u);
    const auto& map = doc["maps"][0];
    EXPECT_EQ(map["name"], "PlayerControl");
    std::vector<std::string> names;
    for (const auto& a : map["actions"]) {
        names.push_back(a["name"]);
        EXPECT_EQ(a["type"], "Button");
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Attack", "Grapple", "Interact", "Jump", "SwitchWeapon",
                                               "ActiveCursor", "Aim", "Ability"}));
    // Paths are gathered per action in document order, so the comparisons below also fix which
    // binding comes first.
    std::map<std::string, std::vector<std::string>> paths;
    std::set<std::string> ids;
    for (const auto& b : map["bindings"]) {
        paths[b["action"]].push_back(b["path"]);
        // The insert reports false for an id already in the set, so a duplicate id fails here.
        EXPECT_TRUE(ids.insert(b["id"]).second);
    }
    EXPECT_EQ(paths["ActiveCursor"], std::vector<std::string>{"<Keyboard>/ctrl"});
    EXPECT_EQ(paths["SwitchWeapon"], (std::vector<std::string>{"<Keyboard>/q", "<Gamepad>/dpad/right"}));
    EXPECT_EQ(map["bindings"].size(), 15u);
}

TEST_F(InputHubTest, EachPressRaisesItsEventOnceAndReleasesNothing) {
    EXPECT_FALSE(game::ExtraInputManager::HaveInstance());
    // The first call to Instance creates the hub, while HaveInstance only looks, as the checks on
    // either side show.
    game::ExtraInputManager& hub = game::ExtraInputManager::Instance();
    EXPECT_TRUE(game::ExtraInputManager::HaveInstance());
    std::map<std::string, int> raised;
    auto count = [&](engine::SimpleEvent& ev, const char* name) {
        // The name is captured by value because the handler outlives this call; the counter map is
        // captured by reference so that the test sees the counts.
        ev.Add([&raised, name] { ++raised[name]; });
    };
    count(hub.AttackInput, "Attack");
    count(hub.GrappleInput, "Grapple");
    count(hub.InteractInput, "Interact");
    count(hub.JumpInput, "Jump");
    count(hub.SwitchWeaponInput, "SwitchWeapon");
    count(hub.ActiveCursor, "ActiveCursor");
    count(hub.AimInput, "Aim");

    const std::pair<Key, const char*> keys[] = {{Key::X, "Attack"},       {Key::F, "Grapple"},
                                                {Key::E, "Interact"},     {Key::Space, "Jump"},
                                                {Key::Q, "SwitchWeapon"}, {Key::LeftCtrl, "ActiveCursor"},
                                                {Key::Z, "Aim"}};
    for (auto [key, name] : keys) {
        Press(key);
        Frames(5); // held
        // Five more frames with the key down must add nothing: the event belongs to the press, not
        // to the held state.
        EXPECT_EQ(raised[name], 1) << name;
        Release(key);
        EXPECT_EQ(raised[name], 1) << name;
    }
    // Ability has no subscriber: a press is harmless and raises nothing anyone sees.
    Press(Key::Digit1);
    Release(Key::Digit1);
    In().Queue(DeviceEvent::PadConnected(0));
    In().Queue(DeviceEvent::PadDown(engine::GamepadButton::ButtonWest));
    Frames(1);
    // One jump came from Space in the loop above and one from the pad's west button, so the count
    // is 2.
    EXPECT_EQ(raised["Jump"], 2);
}

TEST_F(InputHubTest, TheHubSurvivesSceneLoadsAndReleasesItsActionsWhenDestroyed) {
    game::ExtraInputManager& hub = game::ExtraInputManager::Instance();
    int jumps = 0;
    hub.JumpInput.Add([&] { ++jumps; });
    // Loading another scene would normally take the hub's object with it; the subscription must
    // survive too, which the next press shows.
    E().GetScenes().CreateEmptyScene("Other");
    Frames(1);
    ASSERT_TRUE(game::ExtraInputManager::HaveInstance());
    Press(Key::Space);
    EXPECT_EQ(jumps, 1);
    // The hub reference is dangling after this, so the test goes on through the static check and
    // the counter alone.
    engine::DestroyImmediate(&hub.GetGameObject());
    EXPECT_FALSE(game::ExtraInputManager::HaveInstance());
    // Space is still down from the first press. Without this release the next key-down would not
    // be a new press and the unchanged count would prove nothing.
    Release(Key::Space);
    Press(Key::Space);
    EXPECT_EQ(jumps, 1);
}

// Adds the rotation area to the hub scene. Touch positions are given as fractions of the screen
// size, so the tests hold at whatever resolution the engine runs.
class RotationAreaTest : public InputHubTest {
protected:
    void SetUp() override {
        InputHubTest::SetUp();
        engine::RectTransform& canvas = engine::CreateUIObject("Hud");
        canvas.GetGameObject().AddComponent<engine::Canvas>();
        engine::RectTransform& area = engine::CreateUIObject("Rotation", &canvas);
        rotation = &area.GetGameObject().AddComponent<game::RotationJoystick>();
        // The area sizes itself in the loop, so one frame has to pass before a test measures it or
        // touches it.
        Frames(1);
    }
    float W() { return float(E().ScreenWidth()); }
    float H() { return float(E().ScreenHeight()); }
    void Touch(DeviceEvent e) {
        In().Queue(std::move(e));
        Frames(1);
    }
    game::RotationJoystick* rotation = nullptr;
};

TEST_F(RotationAreaTest, ItSizesItselfToTheRightHalfAndPublishesItsAxes) {
    auto& rt = static_cast<engine::RectTransform&>(rotation->GetTransform());
    EXPECT_TRUE(rotation->GetGameObject().ActiveSelf());
    EXPECT_EQ(game::RotationJoystick::Instance.Get(), rotation);
    const engine::Vector2 px = rt.ScreenRect().Size();
    EXPECT_NEAR(px.x, W() * 0.5f, 1.0f);
    EXPECT_NEAR(px.y, H(), 1.0f);
    EXPECT_TRUE(In().Axes().Exists("VirtualMouseX"));

    // Three quarters across is the middle of the right half, well inside the area.
    Touch(DeviceEvent::TouchDown(3, {W() * 0.75f, H() * 0.5f}));
    Touch(DeviceEvent::TouchMove(3, {W() * 0.75f + 10, H() * 0.5f}));
    // The frame it becomes tracked yields no motion.
    EXPECT_TRUE(game::RotationJoystick::isPointerDown);
    EXPECT_EQ(game::RotationJoystick::delta, engine::Vector2(0, 0));
    Touch(DeviceEvent::TouchMove(3, {W() * 0.75f + 10 + W() * 0.1f, H() * 0.5f}));
    const float expected = 0.1f * 60.0f; // a tenth of the screen in one 1/60 s frame
    EXPECT_NEAR(game::RotationJoystick::delta.x, expected, 0.01f);
    // Delta is the share of the screen width per second: 0.1 / (1/60) = 6. The axis carries it
    // times 4.5, so 27.
    EXPECT_NEAR(In().Axes().Value("VirtualMouseX"), expected * 4.5f, 0.05f);
    // Held still: no motion, still tracked; a cancel keeps it, an end releases it.
    Frames(1);
    // Delta is worked out afresh each frame and does not keep the last swipe, or the view would go
    // on turning under a resting finger.
    EXPECT_EQ(game::RotationJoystick::delta, engine::Vector2(0, 0));
    Touch(DeviceEvent::TouchUp(3, {W() * 0.9f, H() * 0.5f}));
    EXPECT_FALSE(game::RotationJoystick::isPointerDown);
}

TEST_F(RotationAreaTest, FingerRules) {
    // A finger resting on the right half is not tracked until it moves.
    Touch(DeviceEvent::TouchDown(1, {W() * 0.8f, H() * 0.5f}));
    Frames(2);
    EXPECT_FALSE(game::RotationJoystick::isPointerDown);
    Touch(DeviceEvent::TouchUp(1, {W() * 0.8f, H() * 0.5f}));
    Frames(1);
    // A finger that began on the left and moved onto the right half is taken.
    Touch(DeviceEvent::TouchDown(2, {W() * 0.2f, H() * 0.5f}));
    Touch(DeviceEvent::TouchMove(2, {W() * 0.3f, H() * 0.5f}));
    // At 0.3 of the width the finger has moved but is still on the left half; the next move to 0.6
    // crosses the border at 0.5.
    EXPECT_FALSE(game::RotationJoystick::isPointerDown);
    Touch(DeviceEvent::TouchMove(2, {W() * 0.6f, H() * 0.5f}));
    EXPECT_TRUE(game::RotationJoystick::isPointerDown);
    // What is kept is the touch's own id, here 2, and not its place among the current touches.
    EXPECT_EQ(rotation->fingerId, 2);
    // A very slow swipe rotates nothing.
    Touch(DeviceEvent::TouchMove(2, {W() * 0.6f + 0.05f, H() * 0.5f}));
    // On a screen 1920 wide, 0.05 pixels in a frame would be 0.05 / 1920 * 60, about 0.0016. That
    // is too slow to count, so the delta is exactly zero.
    EXPECT_EQ(game::RotationJoystick::delta, engine::Vector2(0, 0));
    // A cancelled touch does not release the finger.
    Touch(DeviceEvent::TouchCancel(2));
    EXPECT_TRUE(game::RotationJoystick::isPointerDown);
    // Since a cancel leaves the finger tracked, Reset is what lets go of it here, and it clears
    // the static flag before the next test.
    rotation->Reset();
    EXPECT_FALSE(game::RotationJoystick::isPointerDown);
}

} // namespace
