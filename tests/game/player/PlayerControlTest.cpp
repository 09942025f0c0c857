// The player controller in the city, through the real loop: the body it loads, the hub's
// presses, the viable-weapon search, the switching guards, damage and death, and the model swap.
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "game/catalog/CharacterModelInfo.h"
#include "game/core/ExtraResourceManager.h"
#include "game/core/ExtraStageManager.h"
#include "game/core/pools/ParticleElement.h"
#include "game/core/pools/SimpleParticleManager.h"
#include "game/player/ExtraPlayerControl.h"
#include "kits/character/HealthController.h"
#include "kits/character/ItemManager.h"
#include "kits/character/camera/ThirdPersonCamera.h"
#include "kits/character/combat/MeleeManager.h"
#include "kits/character/combat/ShooterManager.h"
#include "kits/character/combat/ShooterMeleeInput.h"
#include "kits/character/combat/ShooterWeapon.h"
#include "kits/character/combat/WeaponVisual.h"
#include "kits/character/motor/CharacterController.h"
#include "kits/sdk/HapticsSdk.h"
#include "tests/game/core/GameTest.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using engine::DeviceEvent;
using engine::Key;

// Each test gets the city scene loaded for it and stepped three frames, after which the hero's
// body must be in place. The tests then drive the hero with queued keys or direct calls, let the
// loop run, and read the result back. The helpers fetch the hero and his kit anew on each call, so
// no pointer is held across a scene load or a model swap.
class PlayerControlTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Load("City");
        Frames(3);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may dereference
        // currentModel without checking it again.
        ASSERT_TRUE(P().currentModel);
    }
    game::ExtraPlayerControl& P() { return *game::ExtraStageManager::Instance()->player; }
    kits::ItemManager& Items() { return *P().kitItemManager; }
    kits::EquipArea& Weapons() { return Items().equipAreas[0]; }
    // Gives null when the id has no equipment object, so callers assert on the result before they
    // touch its ammunition.
    kits::ShooterWeapon* WeaponOf(int itemId) {
        engine::GameObject* e = Items().GetEquipment(itemId);
        return e ? e->GetComponentInChildren<kits::ShooterWeapon>(true) : nullptr;
    }
    // The press and the release go into separate frames, so each tap also moves the game on by two
    // frames.
    void Tap(Key k) {
        engine::InputSystem::Get().Queue(DeviceEvent::KeyDown(k));
        Frames(1);
        engine::InputSystem::Get().Queue(DeviceEvent::KeyUp(k));
        Frames(1);
    }
    // Counts the whole list of played patterns. A test therefore takes the number before an action
    // and compares it with the number after, not with a fixed value.
    int Haptics(sdk::HapticPattern p) {
        const auto& played = sdk::HapticsSdk::Get().Played();
        return int(
            std::count_if(played.begin(), played.end(), [p](const auto& r) { return r.pattern == p; }));
    }
    // Looks the effect up by its template's name. The last comparison keeps the template itself
    // from passing as blood on show; only another active object with that name counts.
    bool BloodShown() {
        auto& particles = game::SimpleParticleManager::Instance();
        if (!particles.bloodFX) return false;
        engine::GameObject* blood = engine::GameObject::Find(particles.bloodFX->GetGameObject().Name());
        return blood && blood->ActiveInHierarchy() && blood != &particles.bloodFX->GetGameObject();
    }
};

TEST_F(PlayerControlTest, TheHeroStandsAtTheSpawnInTheProfilesBodyWithTheKit) {
    game::ExtraPlayerControl& p = P();
    EXPECT_TRUE(p.kitController && p.kitInput && p.rbody && p.kitItemManager && p.weaponVisual);
    EXPECT_EQ(p.currentModel->GetGameObject().Name(), "Char00");
    // The body in use sits at child index 0. The model swap test relies on the same order when it
    // tells the new body from the previous ones.
    EXPECT_EQ(p.ModelHold->GetChild(0), &p.currentModel->GetTransform());
    EXPECT_TRUE(p.canSwitchWeapon);
    EXPECT_EQ(Weapons().indexOfEquippedItem, 0);
    // Item 14 is the pistol's ammunition. These 16 rounds are carried as items, separate from the
    // ammoCount in the weapon's clip.
    EXPECT_EQ(Items().ItemCount(14), 16);
    // Bare-handed strikes land with this body's fists.
    const auto& members = p.kitInput->melee->members;
    auto fist =
        std::find_if(members.begin(), members.end(), [](const auto& m) { return m.name == "RightHand"; });
    ASSERT_NE(fist, members.end());
    // The melee member has to point into the body now loaded; a transform kept from elsewhere
    // would place the strikes away from the visible fist.
    EXPECT_EQ(fist->transform.Get(), p.currentModel->rightArm.Get());
}

TEST_F(PlayerControlTest, TheHubsPressesReachTheHero) {
    int jumps = 0;
    P().kitController->onJump.Add([&] { ++jumps; });
    E().RunFor(1); // settled on the ground
    Tap(Key::Q);
    E().RunFor(1.5);
    EXPECT_EQ(Weapons().indexOfEquippedItem, 1); // the pistol
    // The key toggles the lock, so the test compares with the state before the press and holds
    // whichever state the game starts in.
    const bool locked = P().kitInput->LockCameraInput();
    Tap(Key::LeftCtrl);
    EXPECT_NE(P().kitInput->LockCameraInput(), locked);
    EXPECT_EQ(P().kitInput->CursorLocked(), P().kitInput->LockCameraInput());
    Tap(Key::Space);
    Frames(5);
    EXPECT_EQ(jumps, 1);
}

// The search passes over the slot in hand, tries the later slots, then wraps to the earlier ones.
// A gun is viable with rounds in its clip or in reserve. Bare hands, slot 0, are the last resort:
// from the rifle in slot 2 a loaded pistol gives 1, and 0 comes back only when no other gun can
// fire.
TEST_F(PlayerControlTest, TheViableWeaponSearch) {
    // Slots: bare hands, the pistol, the rifle.
    Items().AddItem({11, 1, false, true});
    // The expected values in the table are slot indexes, so they mean nothing unless the pistol
    // and the rifle sit in exactly these slots.
    ASSERT_EQ(Weapons().SlotItem(1)->id, 10);
    ASSERT_EQ(Weapons().SlotItem(2)->id, 11);
    kits::ShooterWeapon* pistol = WeaponOf(10);
    kits::ShooterWeapon* rifle = WeaponOf(11);
    ASSERT_TRUE(pistol && rifle);
    struct Case {
        int inHand;
        bool pistolLoaded, pistolReserve, rifleLoaded, rifleReserve;
        int expected;
    } cases[] = {
        {1, false, false, true, false, 2},  // the pistol is dry: on to the rifle
        {2, false, false, true, false, 0},  // from the rifle: wraps, skips the dry pistol, hands
        {1, false, false, false, false, 0}, // nothing later fires and slot 1 is not looked at again
        {2, false, true, true, true, 1},    // a pistol with reserve rounds is viable
        {0, false, false, false, true, 2},  // the rifle's reserve alone makes it viable
        {2, true, false, true, false, 1},
    };
    for (const Case& c : cases) {
        // Each case sets both clips and both reserves from scratch, so nothing left by the
        // previous row can make a gun viable.
        pistol->ammoCount = c.pistolLoaded ? pistol->clipSize : 0;
        rifle->ammoCount = c.rifleLoaded ? rifle->clipSize : 0;
        const int pistolReserve = Items().ItemCount(pistol->ammoID),
                  rifleReserve = Items().ItemCount(rifle->ammoID);
        if (pistolReserve) Items().RemoveItem(*Items().GetItem(pistol->ammoID));
        // Both counts were taken before anything was removed. If the two guns named the same
        // ammunition, the line above would already have taken it, so the item is looked up again
        // before it is dereferenced.
        if (rifleReserve && Items().GetItem(rifle->ammoID))
            Items().RemoveItem(*Items().GetItem(rifle->ammoID));
        if (c.pistolReserve) Items().AddItem({pistol->ammoID, 10, false, false});
        if (c.rifleReserve) Items().AddItem({rifle->ammoID, 10, false, false});
        // Written straight into the equip area, which puts the slot in hand without a switch, its
        // guards or its waiting time.
        Weapons().indexOfEquippedItem = c.inHand;
        EXPECT_EQ(P().FindViableWeaponSlot(), c.expected) << "in hand " << c.inHand;
    }
}

// Each refusing state is set directly on the controller and a switch is requested. The 1.5 s run
// is as long as an accepted switch gets further down, so a slot still at 0 means refused, not
// merely late.
TEST_F(PlayerControlTest, SwitchingIsRefusedWhileHookedGlidingOrMidSwitch) {
    E().RunFor(1);
    struct Case {
        const char* what;
        void (*set)(game::ExtraPlayerControl&);
    } cases[] = {
        {"aiming the hook", [](game::ExtraPlayerControl& p) { p.grapplePrep = 1; }},
        {"hook attached",
         [](game::ExtraPlayerControl& p) {
             // A non-zero point stands for an attached hook and zero for none, which is why the
             // reset below writes zeros.
             p.grappleArchonPoint = {3, 4, 5};
         }},
        {"gliding", [](game::ExtraPlayerControl& p) { p.gliding = true; }},
    };
    for (const Case& c : cases) {
        c.set(P());
        P().SwitchNextWeapon();
        E().RunFor(1.5);
        EXPECT_EQ(Weapons().indexOfEquippedItem, 0) << c.what;
        // All three states are cleared after each case, so the next one is refused by its own
        // state alone.
        P().grapplePrep = 0;
        P().grappleArchonPoint = {0, 0, 0};
        P().gliding = false;
    }
    // A switch under way blocks the next until the kit has equipped.
    P().SwitchNextWeapon();
    E().RunFor(1.5);
    ASSERT_EQ(Weapons().indexOfEquippedItem, 1);
    P().SwitchNextWeapon(); // puts the pistol away: switching waits for the kit
    Frames(1);
    EXPECT_FALSE(P().canSwitchWeapon);
    // This request is dropped, not queued. The one before it leads from slot 1 to 0; had a second
    // been honoured as well, the pistol would be back in slot 1.
    P().SwitchNextWeapon();
    E().RunFor(1.5);
    EXPECT_EQ(Weapons().indexOfEquippedItem, 0);
    EXPECT_TRUE(P().canSwitchWeapon);
    P().SwitchNextWeapon();
    E().RunFor(1.5);
    EXPECT_EQ(Weapons().indexOfEquippedItem, 1);
}

// Three hits: 10 from 100 health hurts, 30 from 30 kills because nothing is left, and 50 from 80
// on an immortal hero neither kills nor bleeds. The haptic pulse comes with all three, the
// immortal case included.
TEST_F(PlayerControlTest, DamageBelowHealthHurtsEqualHealthKillsImmortalShowsNoBlood) {
    kits::HealthController& health = *P().Health();
    int deaths = 0;
    P().died.Add([&] { ++deaths; });
    struct Case {
        float health;
        int damage;
        bool immortal;
        bool blood, dies;
    } cases[] = {
        {100, 10, false, true, false},
        {30, 30, false, true, true},
        {80, 50, true, false, false},
    };
    for (const Case& c : cases) {
        health.isImmortal = c.immortal;
        health.ChangeHealth(c.health);
        const int haptics = Haptics(sdk::HapticPattern::MediumImpact);
        // Zeroed after the health is set, so only a death caused by the hit below is counted.
        deaths = 0;
        kits::Damage d;
        d.damageValue = c.damage;
        d.hitPosition = P().GetTransform().Position() + engine::Vector3(0, 1.2f, 0);
        d.force = {0, 0, 5};
        health.TakeDamage(d);
        EXPECT_EQ(Haptics(sdk::HapticPattern::MediumImpact), haptics + 1) << c.damage;
        EXPECT_EQ(BloodShown(), c.blood) << c.damage;
        EXPECT_EQ(deaths, c.dies ? 1 : 0) << c.damage;
        E().RunFor(3); // the blood goes back to its pool
    }
    EXPECT_TRUE(P().weaponVisual->WeaponsHidden());
}

TEST_F(PlayerControlTest, ASwapRescalesTheGlideCameraAndKeepsThePreviousBodiesInactive) {
    auto& registry = game::ExtraResourceManager::Instance();
    game::CharacterModelInfo *shortest = nullptr, *tallest = nullptr;
    for (auto& [id, model] : registry.characterModels) {
        // Strict comparisons keep the first model met on a tie. If all models had one height, both
        // pointers would name the same model and the assertion below would stop the test before it
        // compared a ratio of 1.
        if (!shortest || model->heightModifier < shortest->heightModifier) shortest = model.Get();
        if (!tallest || model->heightModifier > tallest->heightModifier) tallest = model.Get();
    }
    ASSERT_TRUE(shortest && tallest && shortest != tallest);
    // Starting from the shortest body makes the camera offset read next belong to a known
    // modifier.
    P().SwitchModel(*shortest);
    const engine::Vector3 before = P().glideCamPos->LocalPosition();
    const int bodies = P().ModelHold->ChildCount();
    P().SwitchModel(*tallest);
    // The offset scales with the ratio of the new modifier to the old: with 0.8 and 1.2, a height
    // of 2 would become 3.
    const float ratio = tallest->heightModifier / shortest->heightModifier;
    EXPECT_NEAR(P().glideCamPos->LocalPosition().y, before.y * ratio, 1e-4f);
    EXPECT_FLOAT_EQ(kits::ThirdPersonCamera::Instance()->heightModifier, tallest->heightModifier);
    EXPECT_EQ(P().ModelHold->ChildCount(), bodies + 1);
    EXPECT_TRUE(P().ModelHold->GetChild(0)->GetGameObject().ActiveSelf());
    // Index 0 is the new body, so the check starts at 1. Children without a CharacterModelInfo are
    // not bodies and are passed over.
    for (int i = 1; i < P().ModelHold->ChildCount(); ++i) {
        engine::GameObject& child = P().ModelHold->GetChild(i)->GetGameObject();
        if (child.GetComponent<game::CharacterModelInfo>()) {
            EXPECT_FALSE(child.ActiveSelf()) << child.Name();
        }
    }
    EXPECT_TRUE(P().kitController->IsEnabled());
    Frames(5); // the kit keeps animating the new body
}

} // namespace
