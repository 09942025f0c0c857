/*
 * Drives a MeleeManager whose fist is a bare child object of the hero, so reach, timing and combo
 * order are tested without a character model. SetUp gives it three equal strikes and records what
 * onStrike and onHit report; the tests then start strikes with Attack, let simulated time pass and
 * read health or those records. The last test adds an animated model to show that an animation
 * event can decide when a strike lands.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "kits/character/combat/MeleeManager.h"
#include "kits/character/motor/CharacterAnimation.h"
#include "tests/kits/character/CombatFixture.h"

using namespace combat_test;

namespace {

// Hears attacks as vehicles and people do.
class AttackProbe : public Component, public IAttackReceiver {
public:
    // One entry per call, so a receiver struck twice by one strike would show up as an extra
    // entry.
    std::vector<MeleeManager*> attackers;
    void OnReceiveAttack(const Damage&, MeleeManager* attacker) override { attackers.push_back(attacker); }
};

class MeleeTest : public CombatTest {
protected:
    MeleeManager* melee = nullptr;
    std::vector<int> strikes;
    std::vector<std::string> hitNames;

    void SetUp() override {
        // Has to run first, because the hero used below comes from the base fixture.
        CombatTest::SetUp();
        melee = &hero->AddComponent<MeleeManager>();
        auto& hand = GameObject::Create("RightHand", *hero);
        hand.GetTransform().SetLocalPosition({0, 1.2f, 0.6f});
        melee->AddMember({"RightHand", &hand.GetTransform(), 0.3f});
        // Each strike takes 10 health, lasts 0.6 s and can hit from 0.2 s to 0.35 s, using the
        // member added above.
        const MeleeStrike strike{"", "RightHand", 10, 0.6f, 0.2f, 0.35f, 2};
        melee->combo = {strike, strike, strike};
        melee->comboWindow = 0.25f;
        melee->onStrike.Add([this](int i) { strikes.push_back(i); });
        melee->onHit.Add([this](GameObject& g) { hitNames.push_back(g.Name()); });
    }
    void WaitForStrikeEnd() {
        // A failed ASSERT leaves only this helper, so the calling test carries on after it.
        ASSERT_TRUE(RunUntil([&] { return !melee->IsAttacking(); }));
    }
};

TEST_F(MeleeTest, AStrikeHitsEachReceiverOnceAndOnlyInItsWindow) {
    // In reach of the fist: a health target in two parts, and an attack receiver beside it.
    HealthController& front = Target("front", {0, 1.2f, 1.0f}, {0.6f, 0.6f, 0.4f});
    // A second collider under the same receiver, also in reach. Were colliders counted instead of
    // receivers, one strike would cost the front target 20.
    auto& extra = GameObject::Create("front-extra", front.GetGameObject());
    extra.GetTransform().SetLocalPosition({0, -0.2f, -0.1f});
    extra.AddComponent<BoxCollider>(Vector3(0.3f));
    auto& side = GameObject::Create("side");
    side.GetTransform().SetPosition({0.45f, 1.2f, 0.6f});
    side.AddComponent<BoxCollider>(Vector3(0.4f));
    AttackProbe& probe = side.AddComponent<AttackProbe>();
    // The near face is at z 1.8, while the fist at z 0.6 with radius 0.3 reaches only 0.9.
    HealthController& out = Target("out of reach", {0, 1.2f, 2.0f}, {0.6f, 0.6f, 0.4f});
    Frames(2);

    ASSERT_TRUE(melee->Attack());
    Seconds(0.15);
    EXPECT_FALSE(melee->InActiveWindow());
    EXPECT_FLOAT_EQ(front.CurrentHealth(), 100) << "the fist does not hit before its window";
    EXPECT_FALSE(melee->Attack()) << "a strike cannot be cut short";
    // Now about 0.45 s in: the window has closed at 0.35 s, but the strike itself still runs.
    Seconds(0.3);
    EXPECT_FLOAT_EQ(front.CurrentHealth(), 90) << "once, though the window lasts several frames";
    ASSERT_EQ(probe.attackers.size(), 1u);
    EXPECT_EQ(probe.attackers[0], melee);
    EXPECT_FLOAT_EQ(out.CurrentHealth(), 100);
    EXPECT_FLOAT_EQ(hero->GetComponent<HealthController>()->CurrentHealth(), 100) << "never itself";
    WaitForStrikeEnd();
    // One report for the front target, despite its two colliders, and one for the side object.
    EXPECT_EQ(hitNames.size(), 2u);

    ASSERT_TRUE(melee->Attack());
    WaitForStrikeEnd();
    EXPECT_FLOAT_EQ(front.CurrentHealth(), 80) << "the next strike hits again";
    EXPECT_EQ(probe.attackers.size(), 2u);
}

TEST_F(MeleeTest, PressesChainTheComboWithinTheWindowAndStartOverAfterIt) {
    ASSERT_TRUE(melee->Attack());
    WaitForStrikeEnd();
    ASSERT_TRUE(melee->Attack());
    WaitForStrikeEnd();
    ASSERT_TRUE(melee->Attack());
    WaitForStrikeEnd();
    Seconds(0.2); // still within the window: the combo wraps
    ASSERT_TRUE(melee->Attack());
    WaitForStrikeEnd();
    // The combo would otherwise go on to index 1; 0.4 s exceeds the 0.25 s window, so it restarts
    // at 0.
    Seconds(0.4); // past the window
    ASSERT_TRUE(melee->Attack());
    EXPECT_EQ(melee->ComboIndex(), 0);
    // A press near the end of a strike is kept and starts the next as this one ends.
    Seconds(0.45);
    // False means only that no strike began now. At 0.45 s of 0.6 s the press is stored, unlike
    // the one at 0.15 s in the test above, which came to nothing.
    EXPECT_FALSE(melee->Attack());
    // The second condition ends the wait if the strike stops with no follow-up, which the next
    // check then reports.
    ASSERT_TRUE(RunUntil([&] { return strikes.size() == 6 || !melee->IsAttacking(); }));
    EXPECT_TRUE(melee->IsAttacking()) << "no gap between the two";
    // Three chained strikes, the wrap to 0, the restart at 0 after the pause, then the stored
    // press as 1.
    EXPECT_EQ(strikes, (std::vector<int>{0, 1, 2, 0, 0, 1}));
    EXPECT_EQ(melee->ComboIndex(), 1);
}

TEST_F(MeleeTest, StrikesPlayOnTheModelsUpperBodyAndItsHitEventOpensTheWindow) {
    AnimatorController& c = AnimatorController::Create("Fighter");
    c.AddState("Idle", 1, true);
    AnimatorControllerLayer& upper = c.AddLayer(std::string(kits::anim::kUpperLayer));
    upper.AddState(std::string(kits::anim::kUpperEmpty), 1, true);
    // The event time is a fraction of the state's length: 0.2 of 0.6 s is 0.12 s.
    for (std::string_view punch : {kits::anim::kPunch1, kits::anim::kPunch2, kits::anim::kPunch3})
        upper.AddState(std::string(punch), 0.6f).AddEvent(0.2f, std::string(kits::anim::kStrikeHit));
    upper.SetDefaultState(std::string(kits::anim::kUpperEmpty));
    auto& model = GameObject::Create("model", *hero);
    auto& animator = model.AddComponent<Animator>();
    animator.controller = &c;
    // The window as set would open only after the strike; the animation's hit frame opens it.
    for (MeleeStrike& s : melee->combo)
        s.activeStart = 0.5f, s.activeEnd = 0.55f;
    HealthController& front = Target("front", {0, 1.2f, 1.0f}, {0.6f, 0.6f, 0.4f});
    Frames(2);

    const int layer = animator.GetLayerIndex(kits::anim::kUpperLayer);
    ASSERT_TRUE(melee->Attack());
    Frames(2);
    // The punch may still be blending in after two frames, so the next state counts as well as the
    // current one.
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(layer).IsName(kits::anim::kPunch1) ||
                animator.GetNextAnimatorStateInfo(layer).IsName(kits::anim::kPunch1));
    Seconds(0.25);
    EXPECT_FLOAT_EQ(front.CurrentHealth(), 90) << "hit at the animation's hit frame, 0.12 s in";
    WaitForStrikeEnd();
    // The configured window from 0.5 s to 0.55 s has passed by now too, and must not have added a
    // second hit.
    EXPECT_FLOAT_EQ(front.CurrentHealth(), 90);
    ASSERT_TRUE(melee->Attack());
    Seconds(0.2);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(layer).IsName(kits::anim::kPunch2));
    EXPECT_FLOAT_EQ(front.CurrentHealth(), 80);
}

} // namespace
