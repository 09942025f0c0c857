// Aim mode through the real loop: the keys, the mouse and the pad toggle it; it shows the
// crosshair or the scope, turns the detector off and lights the aim button; and every way out
// puts all of that back.
#include "engine/input/OnScreenButton.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Image.h"
#include "game/player/buttons/ActivatibleButton.h"
#include "game/player/buttons/AimButton.h"
#include "game/player/buttons/SwitchWeaponButton.h"
#include "kits/character/combat/ShooterMeleeInput.h"
#include "tests/game/player/AimFixture.h"
#include <fmt/format.h>
#include <functional>
#include <gtest/gtest.h>

namespace {

using engine::DeviceEvent;
using engine::Key;
using engine::MouseButton;

constexpr int kSniperRifle = 15, kSniperAmmo = 19;

class AimModeTest : public testing_support::AimTest {
protected:
    bool Aiming() { return P().IsAiming(); }
    bool CrossShown() { return Cross().GetGameObject().ActiveInHierarchy(); }
    bool GunShown() { return Cross().GunReticleShown(); }
    bool ScopeShown() { return Cross().shooterSRBackground->IsEnabled(); }
    bool DetectorOn() { return Detector().GetGameObject().ActiveInHierarchy(); }
    bool ButtonLit() { return Hud().actionButtons.aim->GetComponent<game::ActivatibleButton>()->IsActive(); }
    // Everything aim mode sets, in one line for a failure message.
    std::string State() {
        return fmt::format("aiming {} cross {} gun {} scope {} detector {} lit {} camera {}", Aiming(),
                           CrossShown(), GunShown(), ScopeShown(), DetectorOn(), ButtonLit(),
                           Cam().CurrentState());
    }
    void ExpectAiming(bool scope) {
        EXPECT_TRUE(Aiming()) << State();
        EXPECT_TRUE(CrossShown()) << State();
        EXPECT_EQ(GunShown(), !scope) << State();
        EXPECT_EQ(ScopeShown(), scope) << State();
        EXPECT_FALSE(DetectorOn()) << State();
        EXPECT_TRUE(ButtonLit()) << State();
        EXPECT_EQ(Cam().CurrentState(), scope ? "SRAiming" : "Aiming");
    }
    void ExpectNotAiming() {
        EXPECT_FALSE(Aiming()) << State();
        EXPECT_FALSE(CrossShown()) << State();
        EXPECT_FALSE(ScopeShown()) << State();
        EXPECT_TRUE(DetectorOn()) << State();
        EXPECT_FALSE(ButtonLit()) << State();
        EXPECT_EQ(Cam().CurrentState(), "Default");
    }
    void Mouse(bool down) {
        engine::InputSystem::Get().Queue(down ? DeviceEvent::MouseDown(MouseButton::Right)
                                              : DeviceEvent::MouseUp(MouseButton::Right));
        Frames(1);
    }
};

TEST_F(AimModeTest, TheAimKeyTogglesAimModeAndTheKitAimsWithIt) {
    ExpectNotAiming();
    Tap(Key::Z);
    ExpectAiming(false);
    EXPECT_TRUE(P().kitInput->HipFireAimLock());
    Tap(Key::Z);
    ExpectNotAiming();
    // With a gun in hand the kit aims too: steadier shots, the body turned to the view.
    Equip(10, 14, 30);
    Tap(Key::Z);
    Frames(1);
    EXPECT_TRUE(P().kitInput->IsAiming());
    EXPECT_TRUE(P().kitController->strafing);
    Tap(Key::Z);
    Frames(1);
    EXPECT_FALSE(P().kitInput->IsAiming());
    EXPECT_FALSE(P().kitController->strafing);
}

TEST_F(AimModeTest, TheScopedRifleAimsThroughTheScopeAndPressingAgainClosesIt) {
    Equip(kSniperRifle, kSniperAmmo, 10);
    Tap(Key::Z);
    ExpectAiming(true);
    Tap(Key::Z);
    ExpectNotAiming();
    // Entered from a scene event, aim mode is the plain one whatever is in hand.
    P().ForceStartAim(true);
    ExpectAiming(false);
}

TEST_F(AimModeTest, EveryWayOutOfAimModePutsItAllBack) {
    Equip(10, 14, 30);
    struct Case {
        const char* what;
        std::function<void()> leave;
    } cases[] = {
        {"the aim key again", [this] { Tap(Key::Z); }},
        {"a weapon switch", [this] { Tap(Key::Q); }},
        {"death", [this] { P().OnDead(); }},
        {"the hook or a climb cancelling it", [this] { P().ForceCancelAim(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tap(Key::Z);
        ASSERT_TRUE(Aiming());
        c.leave();
        Frames(1);
        ExpectNotAiming();
        E().RunFor(2); // a switch settles before the next case
    }
    // Cancelling outside aim mode changes nothing.
    P().ForceCancelAim();
    ExpectNotAiming();
}

TEST_F(AimModeTest, AnAimPressWhileTheHookIsReadiedDropsTheHookAndAims) {
    P().grapplePrep = 1;
    Tap(Key::Z);
    EXPECT_EQ(P().grapplePrep, 0);
    ExpectAiming(false);
    Tap(Key::Z);
    // Refused while gliding or hanging on the hook: nothing changes.
    struct Case {
        const char* what;
        void (*set)(game::ExtraPlayerControl&);
        void (*clear)(game::ExtraPlayerControl&);
    } refused[] = {
        {"gliding", [](game::ExtraPlayerControl& p) { p.gliding = true; },
         [](game::ExtraPlayerControl& p) { p.gliding = false; }},
        {"on the hook",
         [](game::ExtraPlayerControl& p) {
             p.grappleArchonPoint = {1, 2, 3};
         },
         [](game::ExtraPlayerControl& p) {
             p.grappleArchonPoint = {0, 0, 0};
         }},
    };
    for (const auto& c : refused) {
        c.set(P());
        Tap(Key::Z);
        EXPECT_FALSE(Aiming()) << c.what;
        c.clear(P());
    }
}

TEST_F(AimModeTest, TheRightMouseButtonTogglesAimAndAHeldPressAimsOnlyWhileHeld) {
    struct Case {
        const char* what;
        double held; // seconds between press and release
        bool aimingAfter;
    } cases[] = {
        {"a click turns it on", 0.05, true},
        {"a click turns it off", 0.05, false},
        {"a held press aims while held", 0.6, false},
    };
    for (const Case& c : cases) {
        Mouse(true);
        EXPECT_EQ(Aiming(), c.aimingAfter || c.held > 0.3) << c.what;
        E().RunFor(c.held);
        Mouse(false);
        EXPECT_EQ(Aiming(), c.aimingAfter) << c.what;
    }
    // A free cursor's click is the HUD's, not the game's.
    P().kitInput->ShowCursor(true);
    Mouse(true);
    Mouse(false);
    EXPECT_FALSE(Aiming());
    P().kitInput->ShowCursor(false);
    // The pad's left trigger works the same way.
    auto& input = engine::InputSystem::Get();
    input.Queue(DeviceEvent::PadConnected(0));
    input.Queue(DeviceEvent::PadAxis(engine::GamepadAxis::LeftTrigger, 1));
    Frames(1);
    input.Queue(DeviceEvent::PadAxis(engine::GamepadAxis::LeftTrigger, 0));
    Frames(1);
    EXPECT_TRUE(Aiming());
}

TEST_F(AimModeTest, TheAimButtonShowsOnlyWithTheScopedRifleInHand) {
    engine::GameObject& button = *Hud().actionButtons.aim;
    EXPECT_FALSE(button.ActiveSelf()); // bare hands
    Equip(10, 14, 30);
    EXPECT_FALSE(button.ActiveSelf());
    Equip(kSniperRifle, kSniperAmmo, 10);
    EXPECT_TRUE(button.ActiveSelf());
    // A grenade readied beside it leaves it shown.
    Items().AddItem({30, 2, true, true});
    E().RunFor(1.5);
    EXPECT_TRUE(button.ActiveSelf());
    Items().SetEquipSlot(0, 0);
    E().RunFor(1.5);
    EXPECT_FALSE(button.ActiveSelf());
}

TEST_F(AimModeTest, TheSwitchButtonIsGreyedOutWithNothingToSwitchTo) {
    auto& swap = *Hud().actionButtons.switchWeapon->GetComponent<game::SwitchWeaponButton>();
    EXPECT_TRUE(swap.Offered()); // bare hands and the pistol
    Items().RemoveItem(*Items().GetItem(10));
    Frames(1);
    EXPECT_FALSE(swap.Offered());
    EXPECT_FALSE(swap.display->IsEnabled());
    EXPECT_FALSE(swap.button->IsEnabled());
    Items().AddItem({11, 1, false, true}); // a rifle picked up
    Frames(1);
    EXPECT_TRUE(swap.Offered());
    EXPECT_TRUE(swap.display->IsEnabled());
}

} // namespace
