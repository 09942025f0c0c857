// The hand-over to the kit's free climbing in the city: a climb up a building to its roof, what
// taking a face ends (glide, hook, aim), the first climb's hint and "FirstTimeClimb", letting
// go with the jump press and on death.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Collider.h"
#include "game/catalog/CharacterModelInfo.h"
#include "game/core/ExtraStageManager.h"
#include "game/player/ClimbHintUI.h"
#include "game/player/ExtraPlayerControl.h"
#include "kits/character/HealthController.h"
#include "kits/character/camera/ThirdPersonCamera.h"
#include "kits/character/climb/ClimbAnimation.h"
#include "kits/character/climb/FreeClimb.h"
#include "kits/character/combat/ShooterMeleeInput.h"
#include "kits/character/combat/WeaponVisual.h"
#include "kits/character/motor/CharacterController.h"
#include "tests/game/core/GameTest.h"
#include <functional>
#include <gtest/gtest.h>

namespace {

using engine::Vector3;

// These tests play the real player in the loaded city by writing the motor's stick directly.
// FaceTheWall puts the hero before a building and records its roof height and west face, ClimbOn
// pushes forward until the climb starts, and the checks then compare the body with those two
// numbers. FaceTheWall has to run before ClimbOn, since it also turns hero and view to the wall.
// The stick keeps its last value between frames, so a test zeroes it when the hero should stop.
class ClimbHandoverTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        EnterCity();
    }
    // Kept apart from SetUp so that a test can enter the city again after a restart. A failed
    // ASSERT here leaves only this helper, not the calling test.
    void EnterCity() {
        Load("City");
        Frames(3);
        ASSERT_TRUE(P().currentModel);
        ASSERT_TRUE(P().kitFreeClimb);
        // The test plays the stick itself, as the kit's other drivers do.
        P().kitInput->lockAllInput = true;
    }
    // Looked up on every call, so the helpers built on it still reach the current player after the
    // city is loaded again.
    game::ExtraPlayerControl& P() { return *game::ExtraStageManager::Instance()->player; }
    kits::CharacterController& Motor() { return *P().kitController; }
    kits::FreeClimb& Climb() { return *P().kitFreeClimb; }
    Vector3 Feet() { return P().GetTransform().Position(); }
    // The lowest building's west face: the hero stands `gap` off it, facing it, the view behind.
    void FaceTheWall(float gap) {
        engine::GameObject* b = engine::GameObject::Find("Building_2_2_0");
        ASSERT_NE(b, nullptr);
        const Vector3 centre = b->GetTransform().Position(), size = b->GetTransform().LocalScale();
        roof = size.y;
        // The building's scale is used as its size. With a centre at x = 50 and a width of 20 the
        // west face is at 40, and a gap of 1.5 puts the hero at 40 - 0.35 - 1.5 = 38.15.
        faceX = centre.x - size.x / 2;
        Motor().Teleport({faceX - 0.35f - gap, 0.02f, centre.z});
        // Yaw 90 turns +z to +x, straight at the west face. The view gets the same yaw so that
        // stick forward means into the wall.
        P().GetTransform().SetRotation(engine::QuatFromEuler({0, 90, 0}));
        kits::ThirdPersonCamera::Instance()->SetYawPitch(90, 10);
        Motor().input.move = {0, 0};
        Frames(2);
    }
    // Counts 60 frames to the second, so 2 seconds allow 120 frames. The condition is tested
    // before each frame and once more after the last; false means the time ran out.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // The stick stays forward afterwards, so the hero goes on climbing until the test lets go of
    // it.
    void ClimbOn() {
        Motor().input.move = {0, 1};
        ASSERT_TRUE(RunUntil([&] { return P().IsClimbing(); }, 2));
    }
    void Tap(engine::Key k) {
        engine::InputSystem::Get().Queue(engine::DeviceEvent::KeyDown(k));
        Frames(1);
        engine::InputSystem::Get().Queue(engine::DeviceEvent::KeyUp(k));
        Frames(1);
    }
    game::ClimbHintUI& Hint() {
        engine::GameObject* hint = engine::GameObject::Find("ClimbHint");
        // A fatal ASSERT cannot be used in a function that returns a value, hence EXPECT.
        EXPECT_NE(hint, nullptr);
        return *hint->GetComponent<game::ClimbHintUI>();
    }

    float roof = 0, faceX = 0;
};

TEST_F(ClimbHandoverTest, TheHeroClimbsABuildingOntoItsRoofAndStandsThere) {
    EXPECT_FLOAT_EQ(Climb().climbSpeed, float(P().currentModel->climbSpeed));
    FaceTheWall(1.5f);
    ClimbOn();
    EXPECT_FALSE(Motor().IsEnabled());
    EXPECT_FALSE(P().kitInput->IsEnabled()); // no strikes or shots on the wall
    Frames(10);
    const engine::Animator& a = *Motor().GetAnimator();
    EXPECT_TRUE(a.GetBool(kits::anim::kIsClimbing));
    // During a cross-fade the climb is still the next state and not the current one, so the check
    // picks whichever applies.
    EXPECT_TRUE((a.IsInTransition(0) ? a.GetNextAnimatorStateInfo(0) : a.GetCurrentAnimatorStateInfo(0))
                    .IsName(kits::anim::kClimb));
    // The body shows where it hangs, and the view stays on the street side of the face.
    E().RunFor(1);
    EXPECT_NEAR(glm::distance(Motor().visual->Position(), Feet()), 0, 0.1f);
    const engine::Vector3 view = kits::ThirdPersonCamera::Instance()->GetTransform().Position();
    EXPECT_LT(view.x, faceX - 1);
    EXPECT_GT(glm::distance(view, Feet()), 2.5f);
    // The stick is still forward from ClimbOn, so the hero reaches the roof and leaves the climb
    // without further input.
    ASSERT_TRUE(RunUntil([&] { return !P().IsClimbing(); }, 12));
    EXPECT_EQ(Climb().ClimbedUpCount(), 1);
    Motor().input.move = {0, 0};
    E().RunFor(1);
    EXPECT_NEAR(Feet().y, roof, 0.05f);
    EXPECT_GT(Feet().x, faceX);
    EXPECT_TRUE(Motor().IsEnabled());
    EXPECT_TRUE(Motor().IsGrounded());
    EXPECT_TRUE(P().kitInput->IsEnabled());
    const engine::Collider* standingOn = Motor().Capsule()->GroundCollider();
    ASSERT_NE(standingOn, nullptr);
    // The ground underfoot must be the very collider that was climbed, which rules out a landing
    // on some neighbouring roof.
    EXPECT_EQ(standingOn, Climb().ClimbedCollider());
}

TEST_F(ClimbHandoverTest, TakingAFaceEndsTheGlideTheHookAndTheAim) {
    struct Case {
        const char* what;
        std::function<void(game::ExtraPlayerControl&)> set;
    } cases[] = {
        {"gliding",
         [](game::ExtraPlayerControl& p) {
             p.StartGlide();
             // Set by hand as well, so the case begins in a glide whatever StartGlide decides this
             // close to the ground.
             p.gliding = true;
         }},
        {"aiming the hook", [](game::ExtraPlayerControl& p) { p.grapplePrep = 1; }},
        {"swinging on the hook",
         [](game::ExtraPlayerControl& p) {
             // A point other than zero counts as hanging on the hook; the check below expects it
             // back at zero.
             p.grappleArchonPoint = {1, 20, 1};
         }},
        {"aiming", [](game::ExtraPlayerControl& p) { p.ForceStartAim(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FaceTheWall(0.05f);
        // The climb of the previous case hid the weapons. Showing them again makes the later check
        // prove that this climb hid them.
        P().weaponVisual->HideWeapons(false);
        Motor().input.move = {0, 1};
        // Set only after FaceTheWall has run its settling frames, so the state is still fresh when
        // the face is taken.
        c.set(P());
        ASSERT_TRUE(RunUntil([&] { return P().IsClimbing(); }, 1));
        EXPECT_FALSE(P().gliding);
        EXPECT_EQ(P().grapplePrep, 0);
        EXPECT_EQ(P().grappleArchonPoint, Vector3(0));
        EXPECT_FALSE(P().IsAiming());
        EXPECT_TRUE(P().weaponVisual->WeaponsHidden());
        // On the face, not flown on by whatever was moving the body.
        Motor().input.move = {0, 0};
        E().RunFor(0.5);
        EXPECT_TRUE(P().IsClimbing());
        EXPECT_NEAR(Feet().x, faceX - 0.35f - Climb().holdGap, 0.03f);
        // All cases share one hero, so he drops and lands before the next one starts.
        Climb().DropOff();
        E().RunFor(1.5);
        ASSERT_FALSE(P().IsClimbing());
    }
}

TEST_F(ClimbHandoverTest, TheFirstClimbShowsTheHintAndIsStoredOnce) {
    engine::Prefs& prefs = engine::Prefs::Shared();
    // The test means something only with no stored preference, so it stops here if one is found.
    ASSERT_FALSE(prefs.HasKey("FirstTimeClimb"));
    EXPECT_TRUE(P().showClimbTut);
    EXPECT_FALSE(Hint().Showing());
    FaceTheWall(0.5f);
    ClimbOn();
    EXPECT_EQ(prefs.GetInt("FirstTimeClimb", 0), 1);
    EXPECT_FALSE(P().showClimbTut);
    EXPECT_TRUE(Hint().Showing());
    E().RunFor(Hint().showSeconds + 0.5);
    EXPECT_FALSE(Hint().Showing());

    // The next climb, and the next visit's, say nothing more.
    Climb().DropOff();
    E().RunFor(1.5);
    FaceTheWall(0.5f);
    ClimbOn();
    EXPECT_FALSE(Hint().Showing());
    Frames(2); // the preference reaches the disk at the end of the frame
    Restart();
    EnterCity();
    // The preferences are fetched anew, not through the reference taken before the restart, to
    // read what was really stored.
    EXPECT_EQ(engine::Prefs::Shared().GetInt("FirstTimeClimb", 0), 1);
    EXPECT_FALSE(P().showClimbTut);
    FaceTheWall(0.5f);
    ClimbOn();
    EXPECT_FALSE(Hint().Showing());
}

TEST_F(ClimbHandoverTest, TheJumpPressAndDeathLetGoOfTheWall) {
    FaceTheWall(0.5f);
    ClimbOn();
    E().RunFor(1);
    // With the stick still forward the hero would press against the wall again after letting go.
    Motor().input.move = {0, 0};
    const float high = Feet().y;
    // Being well above 1.5 first gives the later check for feet below 0.1 a real fall to prove.
    ASSERT_GT(high, 1.5f);
    Tap(engine::Key::Space);
    EXPECT_FALSE(P().IsClimbing());
    EXPECT_TRUE(Motor().IsEnabled());
    ASSERT_TRUE(RunUntil([&] { return Motor().IsGrounded(); }, 2));
    EXPECT_LT(Feet().y, 0.1f);

    FaceTheWall(0.5f);
    ClimbOn();
    E().RunFor(1);
    Motor().input.move = {0, 0};
    // Health is lowered first so that a hit of 5 is enough to kill.
    P().Health()->ChangeHealth(1);
    kits::Damage hit;
    hit.damageValue = 5;
    hit.hitPosition = Feet() + Vector3(0, 1.2f, 0);
    P().Health()->TakeDamage(hit);
    EXPECT_TRUE(Motor().IsDead());
    // Death does not free the body in the same frame; the climb may take its exit time, with 0.1 s
    // to spare.
    ASSERT_TRUE(RunUntil([&] { return !P().IsClimbing(); }, Climb().exitSeconds + 0.1));
    EXPECT_TRUE(Motor().IsEnabled());
    ASSERT_TRUE(RunUntil([&] { return Motor().IsGrounded(); }, 2));
    EXPECT_LT(Feet().y, 0.1f);
}

} // namespace
