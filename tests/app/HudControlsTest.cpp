// The stage HUD's on-screen controls as the city builds them, tapped by fingers through the
// input phase and the UI's event system.
#include "content/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"
#include "game/core/UIControl.h"
#include "game/vehicles/VehicleBtn.h"
#include "game/player/input/CharacterControlUI.h"
#include "game/player/input/ExtraInputManager.h"
#include "game/ui/JoystickView.h"
#include "kits/character/combat/ShooterMeleeInput.h"
#include "tests/game/core/GameTest.h"
#include <gtest/gtest.h>

using engine::DeviceEvent;
using engine::Vector2;

namespace {

// Puts the city's HUD and a hero with the kit's fighting input into an empty scene. Fingers go in
// as queued touch events, and the tests read the outcome from the hub's events, the kit's actions
// or the joystick's value.
class HudControlsTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        E().GetScenes().CreateEmptyScene("Stage");
        E().SetScreenSize(1920, 1080);
        hud = &content::BuildHud(nullptr);
        hud->LoadingVisual(false); // the stage takes the cover down once it is set up
        // The kit's fighting input owns the fire, melee and reload controls.
        kit = &engine::GameObject::Create("Hero").AddComponent<kits::ShooterMeleeInput>();
        Frames(1);
    }

    // The cast to a reference throws for an object without a RectTransform, so a wrong object ends
    // the test instead of giving a made-up rectangle.
    static engine::RectTransform& Rect(engine::GameObject& g) {
        return dynamic_cast<engine::RectTransform&>(g.GetTransform());
    }
    static Vector2 Centre(engine::GameObject& g) { return Rect(g).ScreenRect().Center(); }
    // A finger's press reaches the UI in one input phase and the control it presses in the next.
    void Down(int finger, Vector2 at) {
        engine::InputSystem::Get().Queue(DeviceEvent::TouchDown(finger, at));
        Frames(2);
    }
    // Runs the same two frames as a press, so the control has let go by the time a test checks it.
    void Up(int finger, Vector2 at) {
        engine::InputSystem::Get().Queue(DeviceEvent::TouchUp(finger, at));
        Frames(2);
    }
    // The name must be one that the kit's controls have, as the result of the lookup is
    // dereferenced directly.
    engine::InputAction& KitAction(const char* name) { return *kit->Controls().FindAction(name); }

    game::UIControl* hud = nullptr;
    kits::ShooterMeleeInput* kit = nullptr;
};

} // namespace

TEST_F(HudControlsTest, EveryButtonStartsItsActionWhenTapped) {
    game::ExtraInputManager& hub = game::ExtraInputManager::Instance();
    game::HudActionButtons& b = hud->actionButtons;
    b.interact->SetActive(true); // shown and usable beside a vehicle
    hud->vehicleBtn->Enable();
    b.aim->SetActive(true);      // shown with the scoped rifle in hand
    // Either outcome may be null and is then not checked: jump has only a hub event, melee only a
    // kit action, and attack has both.
    struct Case {
        engine::Ref<engine::GameObject> button;
        engine::SimpleEvent* hubEvent; // raised once per tap
        const char* kitAction;         // held while the finger is down
    };
    const Case cases[] = {
        {b.jump, &hub.JumpInput, nullptr},
        {b.attack, &hub.AttackInput, "Fire"},
        {b.aim, &hub.AimInput, nullptr},
        {b.grapple, &hub.GrappleInput, nullptr},
        {b.interact, &hub.InteractInput, nullptr},
        {b.switchWeapon, &hub.SwitchWeaponInput, nullptr},
        {b.melee, nullptr, "Melee"},
        {b.reload, nullptr, "Reload"},
    };
    // One counter serves all the hub events and goes back to zero before each tap. A jump tap that
    // also raised the attack event would count 2 and fail.
    int raised = 0;
    for (const Case& c : cases)
        if (c.hubEvent) c.hubEvent->Add([&raised] { ++raised; }, this);
    for (const Case& c : cases) {
        ASSERT_TRUE(c.button);
        const std::string name = c.button->Name();
        raised = 0;
        Down(3, Centre(*c.button));
        if (c.hubEvent) {
            EXPECT_EQ(raised, 1) << name << " starts its action once";
        }
        if (c.kitAction) {
            EXPECT_TRUE(KitAction(c.kitAction).IsPressed()) << name;
            // Two more frames with no new touch event tell a held action from one that is pressed
            // for a single frame.
            Frames(2);
            EXPECT_TRUE(KitAction(c.kitAction).IsPressed()) << name << " is held while the finger is";
        }
        Up(3, Centre(*c.button));
        if (c.hubEvent) {
            // The counter was not reset after the press, so it still reads 1 only if lifting the
            // finger raised nothing.
            EXPECT_EQ(raised, 1) << name << " raises nothing on release";
        }
        if (c.kitAction) {
            EXPECT_FALSE(KitAction(c.kitAction).IsPressed()) << name;
        }
    }
    // The listeners refer to the local counter, so they have to leave the shared hub before that
    // counter goes out of scope.
    for (const Case& c : cases)
        if (c.hubEvent) c.hubEvent->RemoveOwner(this);
}

TEST_F(HudControlsTest, HeldButtonsLetGoWhenTheControlsAreHidden) {
    Down(4, Centre(*hud->actionButtons.attack));
    Down(5, Centre(*hud->actionButtons.melee));
    ASSERT_TRUE(KitAction("Fire").IsPressed());
    ASSERT_TRUE(KitAction("Melee").IsPressed());
    // Both fingers are still down here, so hiding the controls is the only thing that can release
    // the two actions.
    hud->ShowIngameUI(false);
    Frames(2);
    EXPECT_FALSE(KitAction("Fire").IsPressed());
    EXPECT_FALSE(KitAction("Melee").IsPressed());
    // Lifting the fingers afterwards presses nothing again.
    Up(4, Centre(*hud->actionButtons.attack));
    Up(5, Centre(*hud->actionButtons.melee));
    hud->ShowIngameUI(true);
    Frames(1);
    EXPECT_FALSE(KitAction("Fire").IsPressed());
}

TEST_F(HudControlsTest, TheJoystickMovesByItsDragAndItsKnobShowsIt) {
    auto* holder = hud->controlUI->GetComponent<game::CharacterControlUI>();
    ASSERT_TRUE(holder && holder->joystick && holder->rotationJoystick && holder->rightHandControl);
    auto* stick = holder->joystick->GetComponent<engine::OnScreenJoystick>();
    auto* view = holder->joystick->GetComponent<game::JoystickView>();
    ASSERT_TRUE(stick && view);
    EXPECT_EQ(engine::OnScreenJoystick::Find("Movement"), stick);
    const Vector2 centre = Centre(*holder->joystick);
    const Vector2 knobAtRest = Rect(view->knob->GetGameObject()).ScreenRect().Center();
    EXPECT_NEAR(knobAtRest.x, centre.x, 0.5f);
    // A drag to the base's rim, up and to the right, is a full push that way.
    const float rim = view->travel * Rect(*holder->joystick).LossyScale().x;
    Down(6, centre + Vector2(0, 1));
    // The view's travel times its scale gives rim in screen pixels, the unit of touch positions.
    // 0.7071 is one over the square root of two, so the drag is exactly rim long: with a rim of
    // 100 it goes about 70.7 right and 70.7 up, and each axis should read 0.7071.
    engine::InputSystem::Get().Queue(DeviceEvent::TouchMove(6, centre + Vector2(rim, rim) * 0.7071f));
    Frames(2);
    EXPECT_NEAR(stick->Horizontal(), 0.7071f, 0.02f);
    EXPECT_NEAR(stick->Vertical(), 0.7071f, 0.02f);
    const Vector2 knob = Rect(view->knob->GetGameObject()).ScreenRect().Center();
    EXPECT_NEAR(glm::length(knob - centre), rim, rim * 0.05f) << "the knob sits on the rim";
    Up(6, centre);
    // Compared exactly, since a released stick must give no push at all, not merely a small one.
    EXPECT_EQ(stick->Value(), Vector2(0, 0));
}

TEST_F(HudControlsTest, TheControlsFitPhoneScreensWithoutOverlapping) {
    // The shapes run from 4:3 (1600 x 1200) to 20:9 (2400 x 1080), so both a narrow and a very
    // wide layout are tried.
    const std::pair<int, int> screens[] = {
        {1920, 1080}, {1280, 720}, {2400, 1080}, {2732, 2048}, {1600, 1200}};
    for (auto [w, h] : screens) {
        E().SetScreenSize(w, h);
        // The rectangles are read only after a frame has run at the new size.
        Frames(1);
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        const game::HudActionButtons& b = hud->actionButtons;
        std::vector<engine::GameObject*> buttons = {b.jump.Get(),    b.attack.Get(),   b.aim.Get(),
                                                    b.grapple.Get(), b.interact.Get(), b.switchWeapon.Get(),
                                                    b.melee.Get(),   b.reload.Get()};
        std::vector<std::pair<std::string, engine::Rect>> placed;
        for (engine::GameObject* g : buttons) {
            const engine::Rect r = Rect(*g).ScreenRect();
            EXPECT_GE(r.x, float(w) / 2) << g->Name() << " is on the right half, under the thumb";
            EXPECT_LE(r.x + r.width, float(w)) << g->Name();
            EXPECT_GE(r.y, 0) << g->Name();
            EXPECT_LE(r.y + r.height, float(h)) << g->Name();
            // The least height grows with the screen: 64.8 pixels at 720 high, 97.2 at 1080.
            EXPECT_GE(r.height, float(h) * 0.09f) << g->Name() << " is big enough for a thumb";
            placed.emplace_back(g->Name(), r);
        }
        for (const char* other : {"Minimap", "PauseButton"})
            placed.emplace_back(other, Rect(*engine::GameObject::Find(other)).ScreenRect());
        // Round buttons: apart when their centres are further than their radii together.
        for (size_t i = 0; i < placed.size(); ++i)
            for (size_t j = i + 1; j < placed.size(); ++j) {
                const auto& [ni, ri] = placed[i];
                const auto& [nj, rj] = placed[j];
                // The eight buttons were placed first, so an index from 8 up is the minimap or the
                // pause button. A pair with one of those is compared as rectangles, and a pair of
                // two buttons as circles.
                const bool boxes = i >= buttons.size() || j >= buttons.size();
                if (boxes) {
                    // Touching edges count as apart: a box ending at x = 100 and one starting at
                    // 100 pass.
                    const bool apart = ri.x + ri.width <= rj.x || rj.x + rj.width <= ri.x ||
                                       ri.y + ri.height <= rj.y || rj.y + rj.height <= ri.y;
                    EXPECT_TRUE(apart) << ni << " overlaps " << nj;
                } else {
                    // Two buttons 100 and 140 wide need their centres at least 120 apart. Their
                    // square boxes may still cross at the corners, which is why boxes are not used
                    // here.
                    EXPECT_GE(glm::length(ri.Center() - rj.Center()), (ri.width + rj.width) / 2)
                        << ni << " overlaps " << nj;
                }
            }
        const engine::Rect stick =
            Rect(*hud->controlUI->GetComponent<game::CharacterControlUI>()->joystick).ScreenRect();
        // The buttons start at or beyond the middle and the stick must end at or before it, so the
        // two cannot overlap and the stick needs no place in the pairs above.
        EXPECT_LE(stick.x + stick.width, float(w) / 2) << "the joystick stays on the left half";
        EXPECT_GE(stick.x, 0);
        EXPECT_GE(stick.y, 0);
    }
}
