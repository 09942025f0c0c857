/*
 * Checks the character motor by writing to its input record or calling its methods, running
 * frames, and reading back position, velocity, stamina and animator state. The parameterised tests
 * run with two physics steps, so their tolerances must hold whether or not a step falls in each
 * frame. Heroes and ground come from the shared fixture, where a standing hero's feet rest near y
 * 0.02. Many tests let the hero settle for a moment before measuring, since grounding and
 * acceleration need frames to take effect.
 */
#include "kits/character/motor/CharacterController.h"
#include "kits/character/motor/AnimatorEventReceiver.h"
#include "tests/kits/character/CharacterFixture.h"

using namespace character_test;
using kits::CharacterController;

namespace {

// The motor driven through its input record, at 60 Hz frames with either fixed step.
class CharacterControllerTest : public CharacterTest, public ::testing::WithParamInterface<double> {
protected:
    // The base set-up comes first because it prepares the engine whose clock is changed here. With
    // a 0.02 s step, 60 Hz frames sometimes pass without a physics step.
    void SetUp() override {
        CharacterTest::SetUp();
        E().GetTime().fixedDeltaTime = GetParam();
    }
    // A camera stand-in looking along `yaw` degrees.
    Transform& View(float yaw) {
        // The 15 degrees of pitch make sure that the motor uses the view's direction along the
        // ground; yaw 90 looks along +x.
        Transform& t = GameObject::Create("view").GetTransform();
        t.SetRotation(QuatFromEuler({15, yaw, 0}));
        return t;
    }
    static Vector3 Feet(const CharacterController& c) { return c.GetTransform().Position(); }
    static std::string BaseState(const CharacterController& c) {
        // Where the base layer is going, once a cross-fade has started.
        const Animator& a = *c.GetAnimator();
        // During a cross-fade the current state is still the one being left, so the next one is
        // read instead.
        const AnimatorStateInfo info =
            a.IsInTransition(0) ? a.GetNextAnimatorStateInfo(0) : a.GetCurrentAnimatorStateInfo(0);
        for (std::string_view s : {kits::anim::kLocomotion, kits::anim::kJump, kits::anim::kFall,
                                   kits::anim::kLand, kits::anim::kDie})
            if (info.IsName(s)) return std::string(s);
        return "?";
    }
    static std::string Heading(const CharacterController& c) {
        const Vector3 f = c.GetTransform().Forward();
        // Text is compared, so a tiny negative z must not print as "-0.00". Below 0.005 it becomes
        // plain zero, and adding 0.0f turns an exact negative zero in x into a positive one.
        return fmt::format("{:.2f},{:.2f}", f.x + 0.0f, std::abs(f.z) < 5e-3f ? 0.0f : f.z);
    }
};

TEST_P(CharacterControllerTest, WalksAndRunsRelativeToTheCameraAndFacesItsWay) {
    struct Case {
        const char* name;
        Vector2 move;
        Vector3 direction; // with the view looking along +x
        float speed;
    };
    // Walking at 2.2 is reached at stick 0.6 and running at 6 at stick 1, with straight lines
    // between. Stick 0.5 gives 2.2 * 0.5 / 0.6, about 1.83; stick 0.8 is halfway from 0.6 to 1, so
    // 2.2 + 3.8 * 0.5 = 4.1.
    const Case cases[] = {
        {"half stick walks ahead", {0, 0.5f}, {1, 0, 0}, 2.2f * 0.5f / 0.6f},
        {"full stick runs ahead", {0, 1}, {1, 0, 0}, 6},
        {"past the threshold runs part way", {0, 0.8f}, {1, 0, 0}, 2.2f + 3.8f * 0.5f},
        {"right of the view", {1, 0}, {0, 0, -1}, 6},
        {"back left", {-0.7071f, -0.7071f}, {-0.7071f, 0, 0.7071f}, 6},
        {"a stick beyond one is one", {0, 3}, {1, 0, 0}, 6},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto& hero = Hero({0, 0.02f, 0});
        hero.cameraTransform = &View(90);
        hero.input.move = k.move;
        // Long enough for both speed and turning to settle before they are compared.
        Seconds(1.5);
        const Vector3 v = Flat(hero.Velocity());
        EXPECT_NEAR(glm::length(v), k.speed, 0.05f);
        EXPECT_NEAR(glm::dot(glm::normalize(v), k.direction), 1, 1e-3f);
        EXPECT_NEAR(glm::dot(hero.MoveDirection(), k.direction), 1, 1e-3f);
        EXPECT_NEAR(glm::dot(hero.GetTransform().Forward(), k.direction), 1, 1e-3f) << Heading(hero);
        EXPECT_TRUE(hero.IsGrounded());
        EXPECT_NEAR(hero.GetAnimator()->GetFloat(kits::anim::kSpeed), k.speed, 0.05f);
        EXPECT_NEAR(hero.GetAnimator()->GetFloat(kits::anim::kInputMagnitude),
                    std::min(1.0f, glm::length(k.move)), 1e-3f);
        // The frame after the destroy lets the old hero go before the next case puts a new one on
        // the same spot.
        Destroy(hero.GetGameObject());
        Frames(1);
    }
}

TEST_P(CharacterControllerTest, SpeedsUpAndStopsSmoothlyWithoutJitter) {
    auto& hero = Hero({0, 0.02f, 0});
    hero.input.move = {0, 1};
    // A quick but not instant start: under half speed after a tenth of a second, full by 0.3 s.
    Seconds(0.1);
    EXPECT_GT(hero.Velocity().z, 0.5f);
    EXPECT_LT(hero.Velocity().z, 3.5f);
    Seconds(0.3);
    EXPECT_NEAR(hero.Velocity().z, 6, 0.05f);
    // Running on level ground the height stays put and every step moves it forward.
    float lastZ = Feet(hero).z;
    // The z check allows equality, since a frame may bring no physics step; it may not slip back,
    // which would show as jitter.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        ASSERT_NEAR(Feet(hero).y, 0.02f, 0.005f) << i;
        ASSERT_GE(Feet(hero).z, lastZ) << i;
        ASSERT_NEAR(Feet(hero).x, 0, 1e-4f) << i;
        lastZ = Feet(hero).z;
    }
    hero.input.move = {0, 0};
    Seconds(0.3);
    EXPECT_NEAR(glm::length(hero.Velocity()), 0, 1e-3f);
    const Vector3 stopped = Feet(hero);
    Seconds(1);
    EXPECT_NEAR(glm::distance(Feet(hero), stopped), 0, 1e-3f);
}

TEST_P(CharacterControllerTest, AJumpSpendsStaminaRisesToItsHeightAndLands) {
    auto& hero = Hero({0, 0.02f, 0});
    // The delay outlasts the flight, so the check after landing still finds 80 and recovery can be
    // tested separately at the end.
    hero.staminaRecoveryDelay = 1.5f;
    int jumps = 0;
    hero.onJump.Add([&] { ++jumps; });
    Seconds(0.2);
    ASSERT_TRUE(hero.IsGrounded());
    // A press is a flag that the motor clears when it reads it, so one press gives one jump.
    hero.input.jump = true;
    Frames(1);
    EXPECT_FALSE(hero.input.jump); // taken
    EXPECT_EQ(jumps, 1);
    EXPECT_TRUE(hero.IsJumping());
    EXPECT_FLOAT_EQ(hero.Stamina(), 80);
    EXPECT_EQ(BaseState(hero), "Jump");
    float peak = 0;
    bool fell = false;
    // The hero may still count as grounded just after take-off, so landing is accepted only once
    // the peak has passed 0.5. The 120 frames, two seconds, keep a failed jump from looping for
    // ever.
    for (int i = 0; i < 120 && !(peak > 0.5f && hero.IsGrounded()); ++i) {
        Frames(1);
        peak = std::max(peak, Feet(hero).y - 0.02f);
        fell |= BaseState(hero) == "Fall";
        // A press in the air does nothing, even in the frame right after the take-off.
        if (i == 0 || i == 10) hero.input.jump = true;
    }
    EXPECT_NEAR(peak, hero.jumpHeight, 0.08f);
    EXPECT_NEAR(hero.HeightReached(), peak, 0.03f);
    EXPECT_TRUE(fell);
    EXPECT_TRUE(hero.IsGrounded());
    EXPECT_FALSE(hero.IsJumping());
    EXPECT_EQ(jumps, 1);
    EXPECT_FLOAT_EQ(hero.Stamina(), 80);
    Seconds(0.1);
    EXPECT_EQ(BaseState(hero), "Land");
    Seconds(0.5);
    EXPECT_EQ(BaseState(hero), "Locomotion");
    // Stamina comes back after a pause, up to its maximum.
    Seconds(1.2);
    EXPECT_FLOAT_EQ(hero.Stamina(), 100);
}

TEST_P(CharacterControllerTest, JumpsNeedGroundAndStaminaUnlessToldOtherwise) {
    auto& hero = Hero({0, 0.02f, 0});
    // With recovery at zero the sums stay exact: 100 - 60 leaves 40, too little for a second paid
    // jump.
    hero.jumpStamina = 60;
    hero.staminaRecovery = 0;
    Seconds(0.2);
    EXPECT_TRUE(hero.Jump());
    EXPECT_FLOAT_EQ(hero.Stamina(), 40);
    Seconds(0.1);
    // The first argument says whether stamina is spent, and passing false does not lift the need
    // for ground. The second argument, used further down, does.
    EXPECT_FALSE(hero.Jump(false)); // in the air
    Seconds(1.5);
    ASSERT_TRUE(hero.IsGrounded());
    EXPECT_FALSE(hero.Jump()); // 40 left, a jump takes 60
    // A cost that cannot be met is refused whole: nothing is taken and 40 remains.
    EXPECT_FALSE(hero.SpendStamina(50));
    EXPECT_FLOAT_EQ(hero.Stamina(), 40);
    EXPECT_TRUE(hero.Jump(false));
    Seconds(0.1);
    EXPECT_TRUE(hero.Jump(false, true)); // forced, in the air
    EXPECT_FLOAT_EQ(hero.Stamina(), 40);
}

TEST_P(CharacterControllerTest, ALockedBodyReadsInputWithoutMovingAndResumesAfter) {
    auto& hero = Hero({0, 0.02f, 0});
    hero.input.move = {0, 1};
    Seconds(1);
    // The lock lasts 0.6 s from here. The checks come at about 0.52 s, still locked, and 0.72 s,
    // free again. Had the 0.1 s call replaced it, the body would have moved by the first check.
    hero.LockMovementFor(0.6f);
    Frames(1);
    hero.LockMovementFor(0.1f); // a shorter lock does not cut the first short
    // The stick turns sideways during the lock, so that any turning or sliding that leaked through
    // would show in the heading or position.
    hero.input.move = {1, 0};
    Seconds(0.3);
    const Vector3 held = Feet(hero);
    const std::string facing = Heading(hero);
    hero.input.jump = true;
    Seconds(0.2);
    EXPECT_TRUE(hero.LockAnimMovement());
    EXPECT_NEAR(glm::distance(Feet(hero), held), 0, 1e-3f);
    EXPECT_EQ(Heading(hero), facing);
    EXPECT_TRUE(hero.IsGrounded()); // the press was dropped, not kept for later
    EXPECT_FLOAT_EQ(hero.InputMagnitude(), 0);
    Seconds(0.2);
    EXPECT_FALSE(hero.LockAnimMovement());
    Seconds(0.5);
    EXPECT_GT(Feet(hero).x, held.x + 1);
    EXPECT_EQ(Heading(hero), "1.00,0.00");
    EXPECT_TRUE(hero.IsGrounded());

    // This lock has no time limit: it holds after two seconds and ends when it is switched off.
    hero.SetLockAnimMovement(true);
    Seconds(2);
    EXPECT_TRUE(hero.LockAnimMovement());
    EXPECT_NEAR(glm::length(hero.Velocity()), 0, 1e-3f);
    hero.SetLockAnimMovement(false);
    Seconds(0.5);
    EXPECT_NEAR(hero.Velocity().x, 6, 0.05f);
}

TEST_P(CharacterControllerTest, DisabledItFreesTheBodyAndEnabledTakesItBack) {
    auto& hero = Hero({0, 0.02f, 0});
    auto* body = hero.GetComponent<Rigidbody>();
    auto* capsule = hero.GetComponent<CharacterCapsule>();
    hero.input.move = {0, 1};
    Seconds(1);
    // While the motor is enabled it moves the body itself, so the rigid body is kinematic.
    // Disabling hands it to physics at once, without waiting for a frame, together with the
    // current velocity.
    ASSERT_TRUE(body->IsKinematic());
    hero.SetEnabled(false);
    EXPECT_FALSE(capsule->IsEnabled());
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_NEAR(body->Velocity().z, 6, 0.1f); // handed over moving
    // Whoever took it flies the body: up and forward, gravity off.
    body->SetUseGravity(false);
    // Without gravity, one second of flight covers the velocity itself: 3 up and 8 forward.
    body->SetVelocity({0, 3, 8});
    const Vector3 from = Feet(hero);
    Seconds(1);
    EXPECT_NEAR(Feet(hero).y - from.y, 3, 0.2f);
    EXPECT_NEAR(Feet(hero).z - from.z, 8, 0.3f);
    body->SetUseGravity(true);
    // The stick is released first, so that the forward travel after enabling can come only from
    // momentum.
    hero.input.move = {0, 0};
    hero.SetEnabled(true);
    EXPECT_TRUE(capsule->IsEnabled());
    EXPECT_TRUE(body->IsKinematic());
    // It comes down under the motor's gravity, carrying some of the momentum, and stands.
    const Vector3 released = Feet(hero);
    Seconds(2.5);
    EXPECT_TRUE(hero.IsGrounded());
    EXPECT_NEAR(Feet(hero).y, 0.02f, 0.02f);
    EXPECT_GT(Feet(hero).z, released.z + 2);
    EXPECT_NEAR(glm::length(hero.Velocity()), 0, 1e-3f);
    hero.input.move = {0, 1};
    Seconds(1);
    EXPECT_NEAR(hero.Velocity().z, 6, 0.05f);
    // Off and on in the same frame (a model swap) leaves it where it was.
    hero.input.move = {0, 0};
    Seconds(0.5);
    const Vector3 still = Feet(hero);
    // No frame runs between the two calls, so the hand-over and the return must cancel out without
    // a jolt or a fall.
    hero.SetEnabled(false);
    hero.SetEnabled(true);
    Seconds(0.5);
    EXPECT_NEAR(glm::distance(Feet(hero), still), 0, 0.01f);
    EXPECT_TRUE(hero.IsGrounded());
}

TEST_P(CharacterControllerTest, ScriptedJumpsPushesAndTeleports) {
    auto& hero = Hero({0, 0.02f, 0});
    Seconds(0.2);
    ASSERT_TRUE(hero.Jump(false));
    EXPECT_FLOAT_EQ(hero.Stamina(), 100);
    Seconds(0.3);
    // A double jump: declared grounded in the air, it jumps again from here.
    const float y = Feet(hero).y;
    // These four calls wipe the first jump's state, and the second jump follows with no frame
    // between. The motor therefore acts on the declared ground, although the hero is in the air.
    hero.ClearJumping();
    hero.SetVerticalVelocity(0);
    hero.SetHeightReached(0);
    hero.SetGrounded(true);
    EXPECT_TRUE(hero.IsGrounded());
    EXPECT_TRUE(hero.Jump(true));
    EXPECT_FLOAT_EQ(hero.Stamina(), 80);
    float peak = y;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        peak = std::max(peak, Feet(hero).y);
    }
    // Height is measured from where the second jump began, not from the ground, so the full jump
    // height is expected again.
    EXPECT_NEAR(peak - y, hero.jumpHeight, 0.1f);
    Seconds(2);
    ASSERT_TRUE(hero.IsGrounded());

    // A shove slides it along and dies away.
    const Vector3 before = Feet(hero);
    // A sideways push works with the stick at rest. The bounds ask for a visible slide that still
    // ends within two seconds.
    hero.AddImpulse({5, 0, 0});
    Seconds(2);
    EXPECT_GT(Feet(hero).x - before.x, 0.5f);
    EXPECT_LT(Feet(hero).x - before.x, 1.5f);
    EXPECT_NEAR(glm::length(hero.Velocity()), 0, 0.01f);
    // A launch sends it up.
    hero.AddImpulse({0, 6, 0});
    Seconds(0.3);
    EXPECT_GT(Feet(hero).y, 1);
    // The teleport comes in the middle of the launch and takes effect at once. Afterwards x and z
    // must stay at 20 while the hero falls from 5 to the ground.
    hero.Teleport({20, 5, 20});
    EXPECT_NEAR(glm::distance(Feet(hero), Vector3(20, 5, 20)), 0, 1e-4f);
    Seconds(2);
    EXPECT_NEAR(Feet(hero).x, 20, 1e-3f);
    EXPECT_NEAR(Feet(hero).z, 20, 1e-3f);
    EXPECT_TRUE(hero.IsGrounded());
}

TEST_P(CharacterControllerTest, DeathStopsTheBodyAndPlaysTheDeath) {
    auto& hero = Hero({0, 0.02f, 0});
    hero.input.move = {0, 1};
    Seconds(1);
    kits::Damage hit;
    // Far more than the hero's health, which stops at zero and does not go negative.
    hit.damageValue = 500;
    hero.Health()->TakeDamage(hit);
    EXPECT_TRUE(hero.IsDead());
    EXPECT_FLOAT_EQ(hero.CurrentHealth(), 0);
    Seconds(0.3);
    // The position is taken after 0.3 s to leave time for the run to stop. The stick stays held
    // throughout, so standing still is due to death and not to missing input.
    const Vector3 at = Feet(hero);
    hero.input.jump = true;
    Seconds(1);
    EXPECT_NEAR(glm::distance(Feet(hero), at), 0, 1e-3f);
    // Even a forced jump, which ignores ground and stamina, is refused to the dead.
    EXPECT_FALSE(hero.Jump(false, true));
    EXPECT_TRUE(hero.GetAnimator()->GetBool(kits::anim::kIsDead));
    EXPECT_EQ(BaseState(hero), "Die");
    // Brought back, it walks again.
    hero.Health()->ResetHealth();
    Seconds(1);
    EXPECT_FALSE(hero.GetAnimator()->GetBool(kits::anim::kIsDead));
    EXPECT_EQ(BaseState(hero), "Locomotion");
    EXPECT_NEAR(hero.Velocity().z, 6, 0.05f);
}

// The exact comparison with 0.02 works because the parameter is that same literal passed through
// unchanged.
INSTANTIATE_TEST_SUITE_P(FixedSteps, CharacterControllerTest, ::testing::Values(0.02, 1.0 / 60),
                         [](const auto& info) { return info.param == 0.02 ? "Step20ms" : "Step60Hz"; });

// Set-up checks do not depend on the physics step, so they run once, outside the parameterised
// suite.
class CharacterControllerSetupTest : public CharacterTest {};

TEST_F(CharacterControllerSetupTest, WithoutACapsuleItSaysSoAndStaysPut) {
    auto& log = CaptureLog();
    auto& g = GameObject::Create("statue");
    g.GetTransform().SetPosition({0, 1, 0});
    auto& c = g.AddComponent<CharacterController>();
    c.input.move = {0, 1};
    c.input.jump = true;
    Seconds(0.5);
    EXPECT_EQ(g.GetTransform().Position(), Vector3(0, 1, 0));
    EXPECT_FALSE(c.Jump());
    int errors = 0;
    for (const std::string& line : log)
        errors += line.find("\"statue\" needs a CharacterCapsule") != std::string::npos;
    // Half a second of frames and a direct Jump call still give one message: the missing capsule
    // is not reported again each frame.
    EXPECT_EQ(errors, 1);
}

TEST_F(CharacterControllerSetupTest, AnAnimatorFoundBelowIsRebindableAndItsEventsReachTheReceiver) {
    // The hero comes without a model, so that the animator can sit on a child and has to be found
    // there.
    auto& hero = Hero({0, 0.02f, 0}, false);
    auto& model = GameObject::Create("Model", hero.GetGameObject());
    BuildBody(model.GetTransform());
    AnimatorController& c = KitBodyController();
    // FindState hands out a const state, hence the cast. The footstep is added to the state before
    // the animator that plays it is attached.
    const_cast<AnimatorState*>(c.FindState(kits::anim::kLocomotion))->AddEvent(0.25f, "Footstep");
    model.AddComponent<Animator>().controller = &c;
    // The receiver sits on the hero while the animator is on the model below, so events must reach
    // it across objects.
    auto& receiver = hero.GetGameObject().AddComponent<kits::AnimatorEventReceiver>();
    std::vector<std::string> heard;
    receiver.onAnimationEvent.Add([&](const std::string& name) { heard.push_back(name); });
    hero.input.move = {0, 1};
    Seconds(1);
    EXPECT_EQ(hero.GetAnimator(), model.GetComponent<Animator>());
    EXPECT_GT(hero.GetAnimator()->GetFloat(kits::anim::kSpeed), 5);
    EXPECT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "Footstep");
    receiver.SetEnabled(false);
    const size_t count = heard.size();
    Seconds(1);
    EXPECT_EQ(heard.size(), count);
    // A new model's animator is picked up once the cache is told to forget.
    Destroy(model);
    // A frame passes so that the old model is gone before its replacement is added and the motor
    // searches again.
    Frames(1);
    auto& other = GameObject::Create("Other", hero.GetGameObject());
    BuildBody(other.GetTransform());
    other.AddComponent<Animator>().controller = &c;
    hero.ReinitialiseAnimatorStateInfo();
    Seconds(0.2);
    EXPECT_EQ(hero.GetAnimator(), other.GetComponent<Animator>());
    EXPECT_GT(other.GetComponent<Animator>()->GetFloat(kits::anim::kSpeed), 5);
}

} // namespace
