/*
 * Exercises an animator's state machine: how it counts time through a state, fires events, fades
 * between states, follows parameters and reports bad names. Each test gets a fresh controller and
 * one object carrying both the animator and a component that records the events. A test issues a
 * play, fade or parameter call, steps a number of frames, then reads the state info or the
 * recorded events. States here have lengths but no clips, so timing and switching are checked
 * without any bones.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/support/TestEngine.h"
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Hears the events of its object's animator, as the vehicle and character components do.
class EventLog : public Component, public IAnimationEventReceiver {
public:
    // Kept in firing order, each as name and integer, such as "ChangeDoorState(1)". An event added
    // without an integer is recorded with 0.
    std::vector<std::string> seen;
    void OnAnimationEvent(const AnimationEvent& e) override {
        seen.push_back(e.functionName + "(" + std::to_string(e.intParameter) + ")");
    }
};

class AnimatorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        E().GetScenes().CreateEmptyScene("A");
        AnimatorController& c = AnimatorController::Create("Hero");
        c.AddParameter("IsJumping", AnimatorParameterType::Bool)
            .AddParameter("Pose", AnimatorParameterType::Int)
            .AddParameter("Speed", AnimatorParameterType::Float, 0.5f)
            .AddParameter("GetOutVehicle", AnimatorParameterType::Trigger);
        // Idle is added first and is where the animator starts: tests find it current without
        // calling Play.
        c.AddState("Idle", 2.0f, true)
            .AddTransition("Jump")
            .When("IsJumping", AnimatorConditionMode::If)
            .Duration(0.1f);
        // Leaves on reaching its end, with no parameter involved and no blend.
        c.AddState("Jump", 1.0f, false).AddTransition("Land").ExitTime(1.0f).Duration(0);
        c.AddState("Land", 0.5f, false).AddTransition("Idle").ExitTime(0.8f).Duration(0.2f, false);
        c.AddState("Run", 1.0f, true).AddEvent(0.25f, "FootL").AddEvent(0.75f, "FootR");
        // Event times are fractions of the 1.5 s length, so "GetIn" at 0.6 comes 0.9 s after the
        // start.
        c.AddState("GetIn", 1.5f, false)
            .AddEvent(0.0f, "ChangeDoorState", 1)
            .AddEvent(0.6f, "GetIn")
            .AddEvent(0.95f, "ChangeDoorState", 0);
        c.AddState("Drive", 1.0f, true);
        c.AddState("GetOut", 1.0f, false);
        c.AddAnyStateTransition("GetOut").When("GetOutVehicle", AnimatorConditionMode::If).Duration(0);
        controller = &c;
        GameObject& hero = GameObject::Create("hero");
        log = &hero.AddComponent<EventLog>();
        animator = &hero.AddComponent<Animator>();
        animator->controller = &c;
    }
    // Counts 60 frames to the second, so 0.05 s is 3 frames. Rounding matters because a float
    // product can fall just under a whole number, and truncating would lose a frame.
    void RunSeconds(float s) { Frames(int(std::lround(s * 60))); }
    // While a fade runs, the current state is still the one being left, so this turns true for the
    // target once the fade is over.
    bool In(const char* state) { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }

    AnimatorController* controller = nullptr;
    Animator* animator = nullptr;
    EventLog* log = nullptr;
};

TEST_F(AnimatorTest, NormalisedTimeCountsPassesAtTheStateAndAnimatorSpeed) {
    RunSeconds(1);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_TRUE(info.IsName("Base Layer.Idle"));
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Idle"));
    EXPECT_FLOAT_EQ(info.length, 2);
    EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-3f);
    RunSeconds(1.5f);
    info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_NEAR(info.normalizedTime, 1.25f, 1e-3f);
    // What the vehicle code times its tweens by: the rest of the current pass.
    EXPECT_NEAR(info.length * (1 - (info.normalizedTime - std::floor(info.normalizedTime))), 1.5f, 1e-2f);

    // At double speed half a second advances the 2 s state by 1 s, half a pass: 1.25 becomes 1.75.
    animator->speed = 2;
    RunSeconds(0.5f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.75f, 1e-3f);
    animator->SetEnabled(false);
    RunSeconds(1);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.75f, 1e-3f);
    animator->SetEnabled(true);
    // With the time scale at 0, unscaled time still moves the state: 0.25 s at speed 2 is a
    // quarter pass, up to 2.0.
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    Time::SetTimeScale(0);
    RunSeconds(0.25f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0f, 1e-3f);
}

TEST_F(AnimatorTest, EventsFireOncePerPassAndStopWhenAHandlerSwitchesState) {
    animator->Play("Run");
    // Three passes with two events each. The extra 0.1 s stops short of the fourth "FootL", due at
    // 3.25 s.
    RunSeconds(3.1f);
    ASSERT_EQ(log->seen.size(), 6u);
    EXPECT_EQ(log->seen.front(), "FootL(0)");
    EXPECT_EQ(log->seen.back(), "FootR(0)");

    log->seen.clear();
    int getIns = 0;
    animator->AddEventHandler("GetIn", [&](const AnimationEvent&) { ++getIns; });
    animator->Play("GetIn");
    RunSeconds(3); // the state holds its end; its events do not repeat
    EXPECT_EQ(log->seen, (std::vector<std::string>{"ChangeDoorState(1)", "GetIn(0)", "ChangeDoorState(0)"}));
    EXPECT_EQ(getIns, 1);
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);

    log->seen.clear();
    animator->RemoveEventHandlers("GetIn");
    // Leaving at 0.6 means the closing event at 0.95 must never arrive, while the receiver still
    // gets the "GetIn" that caused the switch.
    animator->AddEventHandler("GetIn", [&](const AnimationEvent&) { animator->Play("Drive"); });
    // The explicit time 0 restarts the state; GetIn is still current here, and Play without a time
    // would leave it at its end.
    animator->Play("GetIn", 0, 0);
    RunSeconds(2);
    EXPECT_TRUE(In("Drive"));
    EXPECT_EQ(log->seen, (std::vector<std::string>{"ChangeDoorState(1)", "GetIn(0)"}));
}

TEST_F(AnimatorTest, CrossFadesBlendForANormalisedOrFixedDuration) {
    RunSeconds(0.5f);
    animator->CrossFade("Run", 0.25f); // a quarter of Idle's 2 s
    EXPECT_TRUE(animator->IsInTransition(0));
    RunSeconds(0.25f);
    EXPECT_TRUE(In("Idle"));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Run"));
    EXPECT_NEAR(animator->TransitionProgress(), 0.5f, 0.02f);
    RunSeconds(0.3f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(In("Run"));
    // Run's clock starts with the fade, not after it: 0.25 s and 0.3 s of a 1 s state make 0.55.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.55f, 0.02f);

    animator->CrossFadeInFixedTime("Drive", 0.1f);
    RunSeconds(0.05f);
    EXPECT_TRUE(animator->IsInTransition(0));
    RunSeconds(0.1f);
    EXPECT_TRUE(In("Drive"));
    animator->CrossFade("Idle", 0); // nothing to blend: an immediate switch
    EXPECT_TRUE(In("Idle"));
    EXPECT_FALSE(animator->IsInTransition(0));
}

TEST_F(AnimatorTest, ParametersAndStateEndsDriveTheTransitions) {
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
    RunSeconds(0.2f);
    animator->SetBool("IsJumping", true);
    RunSeconds(0.2f);
    EXPECT_TRUE(In("Jump"));
    // Cleared before Land returns to Idle, otherwise Idle would jump again.
    animator->SetBool("IsJumping", false);
    RunSeconds(1.0f); // Jump ends into Land at once
    EXPECT_TRUE(In("Land"));
    RunSeconds(0.6f); // Land fades into Idle from 80 % for a fifth of its length
    EXPECT_TRUE(In("Idle"));

    animator->Play("Drive");
    animator->SetTrigger("GetOutVehicle");
    // A trigger can be read as a bool and stays set until a transition uses it.
    EXPECT_TRUE(animator->GetBool("GetOutVehicle"));
    Frames(1);
    EXPECT_TRUE(In("GetOut"));
    EXPECT_FALSE(animator->GetBool("GetOutVehicle")); // used up
    Frames(10);
    EXPECT_TRUE(In("GetOut")); // the any-state transition does not restart its own state
}

TEST_F(AnimatorTest, PlayKeepsARunningStateUnlessGivenATimeAndBadNamesAreLoggedOnce) {
    animator->Play("Run");
    RunSeconds(0.5f);
    animator->Play("Run");
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3f);
    animator->Play("Run", 0, 0.0f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
    // Taken while Run is current, so the hash can find Run again after the switch to Idle.
    const std::int32_t hash = animator->GetCurrentAnimatorStateInfo(0).fullPathHash;
    animator->Play("Idle");
    animator->Play(hash, 0, 0.0f);
    EXPECT_TRUE(In("Run"));

    LogCapture capture;
    animator->Play("Fly");
    animator->SetInteger("Missing", 3);
    animator->SetInteger("Missing", 4);
    animator->SetBool("Pose", true); // wrong kind
    EXPECT_TRUE(In("Run"));
    EXPECT_EQ(capture.Count("\"Fly\": no such state"), 1);
    EXPECT_EQ(capture.Count("\"Missing\" has no parameter"), 1);
    EXPECT_EQ(capture.Count("\"Pose\" has no parameter"), 1);
    // The rejected SetBool left the Int parameter at its default.
    EXPECT_EQ(animator->GetInteger("Pose"), 0);
}

TEST_F(AnimatorTest, AnEventNobodyHearsIsLoggedOnce) {
    // A disabled receiver does not count as one. In 2.1 s "FootL" fires twice, at 0.25 s and 1.25
    // s, yet gives one message.
    log->SetEnabled(false);
    LogCapture capture;
    animator->Play("Run");
    RunSeconds(2.1f);
    EXPECT_EQ(capture.Count("\"FootL\" on \"hero\" has no receiver"), 1);
    EXPECT_TRUE(log->seen.empty());
}

} // namespace
