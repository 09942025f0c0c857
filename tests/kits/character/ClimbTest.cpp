// Free climbing through the real loop: a character runs or jumps at a wall, climbs it with the
// stick, pulls itself over the top onto the roof, moves along the face, lets go and ends early.
#include "engine/anim/AnimatorController.h"
#include "engine/core/Time.h"
#include "kits/character/climb/ClimbAnimation.h"
#include "kits/character/climb/Climbable.h"
#include "kits/character/climb/FreeClimb.h"
#include "tests/kits/character/CharacterFixture.h"
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace character_test {
namespace {

using kits::FreeClimb;

// The face of the test wall is at z = 3 and runs from x = -4 to 4.
constexpr float kFaceZ = 3;
constexpr float kHalfWidth = 4;
constexpr float kRadius = 0.4f; // the fixture's capsule

// Each test runs twice, with fixed steps of 0.02 s and 1/60 s, while frames go by at 60 a second.
// At 0.02 s there are five steps to six frames, so now and then a frame passes without a physics
// step, and a check made right after one frame has to allow for that.
class ClimbTest : public CharacterTest, public ::testing::WithParamInterface<double> {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        // Set before a test body creates its wall and character, so the whole run uses one step
        // length.
        E().GetTime().fixedDeltaTime = GetParam();
    }
    // A wall in front of the start, `height` tall, climbable unless told otherwise.
    GameObject& Wall(float height, bool climbable = true) {
        // The box is 2 deep and centred 1 behind the face, which puts its near side at z = 3 and
        // its far side at z = 5. Centring it at half its height stands it on y = 0, so `Wall(6)`
        // has its roof at y = 6.
        GameObject& w = Box("wall", {0, height / 2, kFaceZ + 1}, {2 * kHalfWidth, height, 2});
        if (climbable) w.AddComponent<kits::Climbable>();
        return w;
    }
    // A character at `feet` with the climb beside its motor; counts the climb's notifications.
    FreeClimb& Climber(Vector3 feet = {0, 0.02f, 0}) {
        kits::CharacterController& motor = Hero(feet);
        // A second call points `hero` at the new character, so the loops over cases must destroy
        // the old one themselves.
        hero = &motor;
        FreeClimb& climb = motor.GetGameObject().AddComponent<FreeClimb>();
        // The counters belong to the fixture, not to the character, so they keep adding up over
        // the cases of one test. A loop that checks them sets them back to zero after each case.
        climb.onEnterClimb.Add([this] { ++entered; });
        climb.onExitClimb.Add([this] { ++exited; });
        climb.onClimbedUp.Add([this] { ++climbedUp; });
        return climb;
    }
    // Runs frames until `done` holds, at most `seconds`; whether it came to hold.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        // The condition is tested before each frame, so no frame runs if it already holds, and
        // once more after the last one. With 1.5 seconds that is up to 90 frames.
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // Runs into the wall with the stick forward until the climb takes it.
    void RunOnto(FreeClimb& climb) {
        // The stick stays forward after this returns, so the character keeps climbing. A test that
        // wants it to hold still, or to stay down after letting go, must set `input.move` to zero
        // itself.
        hero->input.move = {0, 1};
        ASSERT_TRUE(RunUntil([&] { return climb.IsClimbing(); }, 2));
    }
    Vector3 Feet() const { return hero->GetTransform().Position(); }
    // Between the capsule and the face.
    float Gap() const { return kFaceZ - (Feet().z + kRadius); }

    // Null until `Climber` has run; `RunOnto`, `Feet` and `Gap` read through it, so `Climber` has
    // to come first.
    kits::CharacterController* hero = nullptr;
    int entered = 0, exited = 0, climbedUp = 0;
};

TEST_P(ClimbTest, RunningIntoAClimbableWallClimbsItAndPullsUpOntoTheRoof) {
    Wall(6);
    FreeClimb& climb = Climber();
    // The visual is a child of its own, so the test can follow what is shown apart from the body,
    // which moves in fixed steps.
    auto& visual = GameObject::Create("Visual", hero->GetGameObject()).GetTransform();
    hero->visual = &visual;
    RunOnto(climb);
    EXPECT_EQ(entered, 1);
    EXPECT_FALSE(hero->IsEnabled()); // the climb owns the body
    EXPECT_FALSE(hero->GetComponent<Rigidbody>()->UseGravity());

    // Up the face at the climb's pace, square to it, off it by the gap, and shown every frame.
    Seconds(0.4);
    const float from = Feet().y;
    float lastShown = visual.Position().y;
    std::vector<float> shownSteps;
    // Sixty frames are one second, which is why the height gained can be compared directly with
    // `upSpeed` below.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        ASSERT_TRUE(climb.IsClimbing()) << i;
        ASSERT_NEAR(Gap(), climb.holdGap, 0.02f) << i;
        ASSERT_NEAR(Feet().x, 0, 1e-3f) << i;
        shownSteps.push_back(visual.Position().y - lastShown);
        lastShown = visual.Position().y;
    }
    EXPECT_NEAR(Feet().y - from, climb.upSpeed, 0.1f);
    EXPECT_NEAR(glm::dot(hero->GetTransform().Forward(), Vector3(0, 0, 1)), 1, 1e-3f);
    // With 0.02 s steps an unsmoothed visual would stand still in the frames that have no step and
    // jump in the others. The smallest move must therefore be above zero, and the smallest and
    // largest may differ by less than 30% of the largest.
    const auto [lo, hi] = std::minmax_element(shownSteps.begin(), shownSteps.end());
    EXPECT_GT(*lo, 0.0f);
    EXPECT_LT(*hi - *lo, 0.3f * *hi);

    // Over the top edge and standing on the roof.
    ASSERT_TRUE(RunUntil([&] { return climb.IsPullingUp(); }, 3));
    // The pull-up may begin once the hands, `handHeight` above the feet, are within 0.1 of the
    // roof at y = 6.
    EXPECT_GT(Feet().y, 6 - climb.handHeight - 0.1f);
    ASSERT_TRUE(RunUntil([&] { return !climb.IsClimbing(); }, 2));
    EXPECT_EQ(climbedUp, 1);
    EXPECT_EQ(climb.ClimbedUpCount(), 1);
    EXPECT_EQ(exited, 1);
    EXPECT_TRUE(hero->IsEnabled());
    // The roof is just 2 deep, from z = 3 to 5, so the stick is released before the second of
    // standing on it.
    hero->input.move = {0, 0};
    Seconds(1);
    EXPECT_TRUE(hero->IsGrounded());
    EXPECT_NEAR(Feet().y, 6, 0.03f);
    // Feet past 3.4 mean the whole capsule is over the roof and not hanging across the edge.
    EXPECT_GT(Feet().z, kFaceZ + kRadius);
    EXPECT_FALSE(climb.IsClimbing());
    EXPECT_EQ(entered, 1);
    // The visual is back at its place on the body, so no smoothing offset is left over from the
    // climb.
    EXPECT_NEAR(glm::length(visual.LocalPosition()), 0, 1e-4f);
}

TEST_P(ClimbTest, OnlyAClimbableFaceMetSquarelyWithAPushIsTaken) {
    // The defaults describe a run that does lead to a climb, so each case changes just the
    // condition it is about. In the two cases that start at the wall, feet at z = 2.55 and 2.5
    // leave 0.05 and 0.1 between the capsule and the face.
    struct Case {
        const char* what;
        bool climbable = true;
        bool markerOn = true;
        Vector3 feet{0, 0.02f, 0};
        Vector2 move{0, 1};
        bool dead = false;
    } cases[] = {
        {.what = "a wall without the mark", .climbable = false},
        {.what = "a mark switched off", .markerOn = false},
        {.what = "running along the face", .feet = {-3, 0.02f, 2.55f}, .move = {1, 0}},
        {.what = "standing at the face without a push", .feet = {0, 0.02f, 2.5f}, .move = {0, 0}},
        {.what = "pushing at it dead", .dead = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& wall = Wall(6, c.climbable);
        if (!c.markerOn) wall.GetComponent<kits::Climbable>()->SetEnabled(false);
        FreeClimb& climb = Climber(c.feet);
        if (c.dead) hero->Health()->ChangeHealth(0);
        hero->input.move = c.move;
        Seconds(1.5);
        EXPECT_FALSE(climb.IsClimbing());
        // `IsClimbing` tells about this moment alone; the count also rules out a climb that began
        // and ended within the 1.5 seconds.
        EXPECT_EQ(entered, 0);
        EXPECT_TRUE(hero->IsEnabled());
        Destroy(hero->GetGameObject());
        Destroy(wall);
        // The frame lets the destroyed character and wall go before the next case builds its own
        // in the same place.
        Frames(1);
        entered = 0;
    }
}

TEST_P(ClimbTest, AJumpIntoTheWallCatchesItAndTheFaceHoldsStill) {
    Wall(8);
    FreeClimb& climb = Climber({0, 0.02f, 0.5f});
    hero->input.move = {0, 1};
    // The run-up starts with 2.1 between capsule and face, so after 0.3 s the character has speed
    // and still has room to leave the ground before it touches the wall.
    Seconds(0.3);
    hero->input.jump = true;
    ASSERT_TRUE(RunUntil([&] { return climb.IsClimbing(); }, 1.5));
    EXPECT_GT(Feet().y, 0.3f); // caught in the air
    hero->input.move = {0, 0};
    // Half a second to settle against the face, so that the position kept in `held` is one at rest
    // and the next second measures drift alone.
    Seconds(0.5);
    const Vector3 held = Feet();
    Seconds(1);
    EXPECT_NEAR(glm::distance(Feet(), held), 0, 0.005f);
    EXPECT_NEAR(Gap(), climb.holdGap, 0.01f);
}

TEST_P(ClimbTest, SidewaysStaysOnTheFaceAndStopsAtItsEnd) {
    // The ends are at 4 - 0.4 = 3.6 to either side, where the capsule's edge meets the wall's
    // edge. A camera turned by 180 degrees looks along -z and has its right at -x, so the same
    // stick that went to 3.6 without a camera must go to -3.6 with it.
    struct Case {
        const char* what;
        Vector2 move;
        float cameraYaw; // below zero: no camera
        float towards;   // the x the character should end near
    } cases[] = {
        {"right", {1, 0}, -1, kHalfWidth - kRadius},
        {"left", {-1, 0}, -1, -(kHalfWidth - kRadius)},
        {"right as seen from behind the wall", {1, 0}, 180, -(kHalfWidth - kRadius)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& wall = Wall(8);
        FreeClimb& climb = Climber();
        RunOnto(climb);
        hero->input.move = {0, 1};
        // Gains some height first, so that the sideways part is measured on the face, clear of the
        // ground.
        Seconds(0.5);
        const float height = Feet().y;
        if (c.cameraYaw >= 0) {
            Transform& view = GameObject::Create("view").GetTransform();
            // The camera is also pitched by 10 degrees, which must not turn sideways input into
            // climbing; the height check below allows 0.01.
            view.SetRotation(QuatFromEuler({10, c.cameraYaw, 0}));
            hero->cameraTransform = &view;
        }
        hero->input.move = c.move;
        Seconds(0.5);
        EXPECT_NEAR(std::abs(Feet().x), climb.sideSpeed * 0.5f, 0.15f);
        // Positive when the character is on the same side as its target, which gives the direction
        // that the absolute value above drops.
        EXPECT_GT(Feet().x * c.towards, 0);
        // Long enough to reach the edge and keep pushing against it. The character must then stay
        // on the wall and not slide round the corner or fall.
        Seconds(4);
        EXPECT_TRUE(climb.IsClimbing());
        EXPECT_NEAR(Feet().x, c.towards, 0.12f);
        EXPECT_NEAR(Feet().y, height, 0.01f);
        EXPECT_NEAR(Gap(), climb.holdGap, 0.01f);
        Destroy(hero->GetGameObject());
        Destroy(wall);
        Frames(1);
    }
}

TEST_P(ClimbTest, LettingGoFallsAwayAndDownToTheGround) {
    struct Case {
        const char* what;
        std::function<void(FreeClimb&, kits::CharacterController&)> letGo;
    } cases[] = {
        {"drop off", [](FreeClimb& c, kits::CharacterController&) { c.DropOff(); }},
        {"a jump press", [](FreeClimb&, kits::CharacterController& m) { m.input.jump = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& wall = Wall(8);
        FreeClimb& climb = Climber();
        RunOnto(climb);
        Seconds(1.5);
        ASSERT_GT(Feet().y, 2.5f);
        // With the stick still forward the falling character would be pushing at a climbable face
        // again.
        hero->input.move = {0, 0};
        c.letGo(climb, *hero);
        // A jump press takes effect when a frame reads it, not at the call. Two frames last 0.033
        // s, so at least one fixed step falls within them at either step length.
        Frames(2);
        EXPECT_FALSE(climb.IsClimbing());
        EXPECT_EQ(exited, 1);
        EXPECT_TRUE(hero->IsEnabled());
        EXPECT_TRUE(RunUntil([&] { return hero->IsGrounded(); }, 2));
        EXPECT_NEAR(Feet().y, 0, 0.05f);
        EXPECT_GT(Gap(), 0.3f); // pushed off the face
        // Still one after the landing: the character did not catch the wall again on its way down.
        EXPECT_EQ(entered, 1);
        EXPECT_EQ(climbedUp, 0);
        Destroy(hero->GetGameObject());
        Destroy(wall);
        Frames(1);
        entered = exited = 0;
    }
}

TEST_P(ClimbTest, ClimbingDownOntoTheGroundStepsOffStanding) {
    Wall(8);
    FreeClimb& climb = Climber();
    RunOnto(climb);
    Seconds(0.8);
    // Without a camera, stick back means down the face. The 0.8 s climb before it leaves the
    // character some way above the ground.
    hero->input.move = {0, -1};
    const double start = Time::Now();
    ASSERT_TRUE(RunUntil([&] { return !climb.IsClimbing(); }, 2));
    EXPECT_LT(Time::Now() - start, 1.2); // down at the climb's pace, not a slow slide
    EXPECT_TRUE(hero->IsEnabled());
    Frames(2);
    EXPECT_TRUE(hero->IsGrounded());
    EXPECT_NEAR(Feet().y, 0, 0.05f);
}

TEST_P(ClimbTest, AQuickEndLetsGoSoonerByItsShorteningTime) {
    // The factor scales a release of 0.25 s, so 0.5 gives 0.125 s and 0 ends it at once. Values
    // above 1 are held to 1: 3 takes 0.25 s, not 0.75 s. The tolerance of 0.04 covers a little
    // over two frames.
    struct Case {
        float shortening;
        double seconds; // until the motor has the body
    } cases[] = {{1, 0.25}, {0.5, 0.125}, {0, 0}, {3, 0.25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shortening);
        GameObject& wall = Wall(8);
        FreeClimb& climb = Climber();
        RunOnto(climb);
        Seconds(1);
        hero->input.move = {0, 0};
        const double start = Time::Now();
        climb.QuickEnd(c.shortening);
        EXPECT_TRUE(RunUntil([&] { return !climb.IsClimbing(); }, 1));
        EXPECT_NEAR(Time::Now() - start, c.seconds, 0.04);
        EXPECT_TRUE(hero->IsEnabled());
        EXPECT_TRUE(hero->GetComponent<Rigidbody>()->UseGravity());
        Destroy(hero->GetGameObject());
        Destroy(wall);
        Frames(1);
    }
}

TEST_P(ClimbTest, AQuickEndDuringThePullUpStillEndsOnTheRoofSooner) {
    double full = 0;
    // The order matters: the first pass, with 1, makes no `QuickEnd` call and measures the full
    // pull-up into `full`, which the 0.5 pass is then compared with.
    for (float shortening : {1.0f, 0.5f, 0.0f}) {
        SCOPED_TRACE(shortening);
        GameObject& wall = Wall(3);
        FreeClimb& climb = Climber();
        RunOnto(climb);
        ASSERT_TRUE(RunUntil([&] { return climb.IsPullingUp(); }, 2));
        const double start = Time::Now();
        if (shortening < 1) climb.QuickEnd(shortening);
        ASSERT_TRUE(RunUntil([&] { return !climb.IsClimbing(); }, 2));
        const double took = Time::Now() - start;
        if (shortening == 1)
            full = took;
        else if (shortening > 0)
            EXPECT_NEAR(took, full * shortening, 0.06);
        else
            EXPECT_LT(took, 0.02);
        hero->input.move = {0, 0};
        Seconds(0.5);
        // Even when cut to nothing the pull-up must put the feet on the roof at y = 3 and count as
        // climbed up, rather than drop the character at the face.
        EXPECT_NEAR(Feet().y, 3, 0.03f);
        EXPECT_TRUE(hero->IsGrounded());
        EXPECT_EQ(climbedUp, 1);
        Destroy(hero->GetGameObject());
        Destroy(wall);
        Frames(1);
        climbedUp = 0;
    }
    EXPECT_NEAR(full, 1.0, 0.06);
}

TEST_P(ClimbTest, ATopWithoutRoomStopsTheClimbBelowIt) {
    // The slab below spans y = 4.5 to 5.5, leaving a gap of 0.5 above the roof, and z = 3 to 6, so
    // it covers the roof from its front edge to beyond its back.
    Wall(4);
    // A slab over the roof leaves no room to stand.
    Box("slab", {0, 5, kFaceZ + 1.5f}, {2 * kHalfWidth, 1, 3});
    FreeClimb& climb = Climber();
    RunOnto(climb);
    Seconds(3);
    EXPECT_TRUE(climb.IsClimbing());
    EXPECT_FALSE(climb.IsPullingUp());
    const float stopped = Feet().y;
    // The feet stop so low that the chest is still under the roof's edge; with the stick held
    // forward for another second they must neither creep on nor bounce.
    EXPECT_LT(stopped, 4 - climb.chestHeight);
    Seconds(1);
    EXPECT_NEAR(Feet().y, stopped, 0.005f);
}

TEST_P(ClimbTest, AFlightTheGameDrivesIsCaughtAndHandedBackToTheMotor) {
    Wall(8);
    FreeClimb& climb = Climber({0, 3, 0});
    auto& body = *hero->GetComponent<Rigidbody>();
    auto& visual = GameObject::Create("Visual", hero->GetGameObject()).GetTransform();
    visual.SetLocalPosition({0, 0.1f, 0});
    hero->visual = &visual;
    // This frame runs with the visual at its resting offset of 0.1 up, before the flight moves it.
    // That offset, not the displaced one set below, is what must come back after the climb.
    Frames(1);
    // As a glide does: the motor off, gravity off, the body flown at the face, its visual left
    // between two steps by the flight's smoothing.
    hero->SetEnabled(false);
    body.SetUseGravity(false);
    // The capsule's front has 2.6 to cover at speed 6, about 0.43 s, in which the body sinks from
    // 3 to about 2.57, so it meets the wall well above the ground.
    body.SetVelocity({0, -1, 6});
    visual.SetLocalPosition({0, 0.1f, -0.25f});
    bool climbingWhenTold = false;
    // The listener works against the climb on purpose: it turns gravity on from inside the
    // notification, and the height must still hold for the second that follows.
    climb.onEnterClimb.Add([&] {
        climbingWhenTold = climb.IsClimbing();
        body.SetUseGravity(true); // the glide's end turns gravity back on
    });
    ASSERT_TRUE(RunUntil([&] { return climb.IsClimbing(); }, 1.5));
    EXPECT_TRUE(climbingWhenTold);
    const float caught = Feet().y;
    Seconds(1);
    EXPECT_NEAR(Feet().y, caught, 0.01f); // no gravity on the face whatever the game did
    EXPECT_NEAR(glm::distance(visual.Position(), Feet() + Vector3(0, 0.1f, 0)), 0, 1e-3f);
    climb.DropOff();
    // No frame runs after `DropOff`, so the visual, the motor and gravity must all be back by the
    // time it returns. The motor was off when the climb caught the body, yet it is on now: the
    // body goes to the motor, not back to the flight.
    EXPECT_NEAR(glm::distance(visual.LocalPosition(), Vector3(0, 0.1f, 0)), 0, 1e-4f);
    EXPECT_TRUE(hero->IsEnabled());
    EXPECT_TRUE(body.UseGravity());
}

TEST_P(ClimbTest, TheClimbPlaysItsStatesOnTheCharactersAnimator) {
    AnimatorController& c = KitBodyController();
    c.AddParameter(std::string(kits::anim::kIsClimbing), AnimatorParameterType::Bool);
    c.AddParameter(std::string(kits::anim::kClimbVertical), AnimatorParameterType::Float);
    c.AddParameter(std::string(kits::anim::kClimbHorizontal), AnimatorParameterType::Float);
    c.AddState(std::string(kits::anim::kClimb), 1, true);
    c.AddState(std::string(kits::anim::kClimbSideways), 1, true);
    c.AddState(std::string(kits::anim::kClimbOver), 1);
    Wall(4);
    FreeClimb& climb = Climber();
    // `KitBodyController` has no climb entries until the lines above add them; the climb finds its
    // parameters and states by these names.
    hero->GetAnimator()->controller = &c;
    auto playing = [&] {
        const Animator& a = *hero->GetAnimator();
        // During a transition the state being entered counts, not the one fading out, so a check
        // one or two frames after a change already sees the new state.
        const AnimatorStateInfo s =
            a.IsInTransition(0) ? a.GetNextAnimatorStateInfo(0) : a.GetCurrentAnimatorStateInfo(0);
        for (std::string_view n : {kits::anim::kClimb, kits::anim::kClimbSideways, kits::anim::kClimbOver,
                                   kits::anim::kLocomotion, kits::anim::kFall})
            if (s.IsName(n)) return std::string(n);
        return std::string("?");
    };
    RunOnto(climb);
    Frames(2);
    EXPECT_EQ(playing(), "Climb");
    EXPECT_TRUE(hero->GetAnimator()->GetBool(kits::anim::kIsClimbing));
    EXPECT_NEAR(hero->GetAnimator()->GetFloat(kits::anim::kClimbVertical), 1, 1e-3f);
    hero->input.move = {1, 0};
    Seconds(0.3);
    EXPECT_EQ(playing(), "ClimbSideways");
    EXPECT_NEAR(hero->GetAnimator()->GetFloat(kits::anim::kClimbHorizontal), 1, 1e-3f);
    hero->input.move = {0, 1};
    ASSERT_TRUE(RunUntil([&] { return climb.IsPullingUp(); }, 3));
    Frames(1);
    EXPECT_EQ(playing(), "ClimbOver");
    ASSERT_TRUE(RunUntil([&] { return !climb.IsClimbing(); }, 2));
    Frames(1);
    EXPECT_EQ(playing(), "Locomotion");
    EXPECT_FALSE(hero->GetAnimator()->GetBool(kits::anim::kIsClimbing));
}

TEST_P(ClimbTest, ACharacterPutAwayMidClimbComesBackOnItsFeetAndOneDestroyedLeavesNothingBehind) {
    Wall(8);
    FreeClimb& climb = Climber();
    RunOnto(climb);
    Seconds(1);
    hero->input.move = {0, 0};
    GameObject& g = hero->GetGameObject();
    // Switching the object off must end the climb at once, as the next line checks without running
    // a frame.
    g.SetActive(false);
    EXPECT_FALSE(climb.IsClimbing());
    Frames(2);
    g.SetActive(true);
    // The climb had switched the motor off, so this fails if the interrupted climb did not give it
    // back.
    EXPECT_TRUE(hero->IsActiveAndEnabled());
    EXPECT_TRUE(RunUntil([&] { return hero->IsGrounded(); }, 2));
    EXPECT_NEAR(Feet().y, 0, 0.05f);

    // The same component must be able to climb a second time after being interrupted.
    RunOnto(climb);
    Destroy(g); // while climbing: the physics world must not keep its capsule
    Frames(5);
    EXPECT_EQ(GameObject::Find("hero"), nullptr);
}

// The name function compares with the very literal passed in `Values`, so the exact floating-point
// comparison holds. Another step length would need a name of its own here, as the suite's test
// names must differ.
INSTANTIATE_TEST_SUITE_P(FixedSteps, ClimbTest, ::testing::Values(0.02, 1.0 / 60),
                         [](const auto& info) { return info.param == 0.02 ? "Step20ms" : "Step60Hz"; });

class ClimbSetupTest : public CharacterTest {};

// The log is captured before the component is added. One message in all, after two frames and
// again after ten more, shows that the complaint is not repeated each frame.
TEST_F(ClimbSetupTest, WithoutItsPartsItSaysSoAndNeverClimbs) {
    auto& lone = GameObject::Create("lone");
    auto& log = CaptureLog();
    auto& climb = lone.AddComponent<FreeClimb>();
    Frames(2);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("CharacterController"), std::string::npos) << log[0];
    climb.QuickEnd(1);
    climb.DropOff();
    EXPECT_FALSE(climb.IsClimbing());
    Frames(10);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(ClimbSetupTest, ANonsenseShorteningTimeIsLoggedAndEndsAtFullLength) {
    Box("wall", {0, 4, kFaceZ + 1}, {2 * kHalfWidth, 8, 2}).AddComponent<kits::Climbable>();
    kits::CharacterController& motor = Hero({0, 0.02f, 0});
    auto& climb = motor.GetGameObject().AddComponent<FreeClimb>();
    motor.input.move = {0, 1};
    Seconds(1.5);
    ASSERT_TRUE(climb.IsClimbing());
    // Captured after the climb has begun, so the single message expected comes from `QuickEnd`.
    auto& log = CaptureLog();
    // NaN compares false with every number, so limiting the value to a range would let it through;
    // it needs a check of its own.
    climb.QuickEnd(std::numeric_limits<float>::quiet_NaN());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("shortening"), std::string::npos) << log[0];
    // The full release takes 0.25 s: still climbing after 0.1 s rules out an immediate end, and
    // done after 0.35 s shows that the bad value did not leave the climb hanging.
    Seconds(0.1);
    EXPECT_TRUE(climb.IsClimbing());
    Seconds(0.25);
    EXPECT_FALSE(climb.IsClimbing());
}

} // namespace
} // namespace character_test
