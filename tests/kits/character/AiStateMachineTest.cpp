// The AI's state machine: entering, leaving and transitions, resets, swapped behaviours and a
// person back from a pool.
#include "engine/core/Resources.h"
#include "kits/character/ai/AIBehaviour.h"
#include "kits/character/ai/AIBehaviourController.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using kits::AIBehaviour;
using kits::AIBehaviourController;

namespace {

// The state callbacks and conditions capture this fixture, so behaviours made in one test share
// one trail and one pair of flags. Setting `finished` or `panic` takes effect the next time a
// controller evaluates its transitions.
class AiStateMachineTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        E().GetScenes().CreateEmptyScene("Test");
    }
    // Calm → Busy after half a second, Busy → Done on `done`; Panic from anywhere on `panic`,
    // back to Calm when it passes. Every enter and exit is written down.
    AIBehaviour& Behaviour(const char* name) {
        AIBehaviour& b = Resources::Shared().Create<AIBehaviour>(name);
        // Builds a callback holding its own copy of the text, because it runs long after `note`
        // has returned.
        auto note = [this](std::string what) {
            return [this, what](AIBehaviourController&) { trail.push_back(what); };
        };
        // The three callbacks are enter, per-frame and exit; an empty one is skipped. The returned
        // index is what the transitions below refer to.
        const int calm = b.AddState("Calm", note("+Calm"), {}, note("-Calm"));
        const int busy = b.AddState(
            "Busy", note("+Busy"), [this](AIBehaviourController&) { ++busyFrames; }, note("-Busy"));
        const int done = b.AddState("Done", note("+Done"), {}, note("-Done"));
        const int panicking = b.AddState("Panic", note("+Panic"), {}, note("-Panic"));
        b.AddTransition(calm, busy, [](const AIBehaviourController& m) { return m.TimeInState() >= 0.5f; });
        b.AddTransition(busy, done, [this](const AIBehaviourController&) { return finished; });
        b.AddAnyStateTransition(panicking, [this](const AIBehaviourController&) { return panic; });
        b.AddTransition(panicking, calm, [this](const AIBehaviourController&) { return !panic; });
        return b;
    }
    AIBehaviourController& Machine(AIBehaviour& b) {
        auto& m = GameObject::Create("person").AddComponent<AIBehaviourController>();
        m.behaviour = &b;
        return m;
    }
    // Truncates to whole frames at 60 per second, so Seconds(1) is 60 frames.
    void Seconds(double s) { Frames(int(s * 60)); }
    std::vector<std::string> trail;
    int busyFrames = 0;
    bool finished = false, panic = false;
};

TEST_F(AiStateMachineTest, RunsItsTransitionsAndAResetReturnsItToTheStart) {
    AIBehaviourController& m = Machine(Behaviour("Errands"));
    // Attaching a behaviour enters nothing by itself: the index stays -1 until the first frame.
    EXPECT_EQ(m.CurrentState(), -1);
    Frames(1);
    EXPECT_EQ(m.CurrentStateName(), "Calm");
    // At 60 frames a second, 30 frames make the half second Calm waits for.
    Frames(30);
    EXPECT_EQ(m.CurrentStateName(), "Busy");
    EXPECT_GT(busyFrames, 0);
    finished = true;
    Frames(1);
    EXPECT_EQ(m.CurrentStateName(), "Done");

    // A transition from any state is taken once, not again and again from its own target.
    panic = true;
    Frames(5);
    EXPECT_EQ(m.CurrentStateName(), "Panic");
    EXPECT_EQ(std::count(trail.begin(), trail.end(), "+Panic"), 1);

    trail.clear();
    Frames(10);
    // The reset acts at once, without a frame, and runs the exit of Panic before the enter of
    // Calm. `panic` is still set here, so it must be cleared before the next frame or the machine
    // would leave Calm again.
    m.ResetStateMachine();
    EXPECT_EQ(trail, (std::vector<std::string>{"-Panic", "+Calm"}));
    EXPECT_EQ(m.CurrentStateName(), "Calm");
    EXPECT_FLOAT_EQ(m.TimeInState(), 0);
    panic = false;
    // Three frames are 0.05 s, far below 0.5 s; time carried over from before the reset would send
    // it to Busy.
    Frames(3);
    EXPECT_EQ(m.CurrentStateName(), "Calm") << "the half second starts again from the reset";
}

TEST_F(AiStateMachineTest, ASwappedBehaviourAndAPersonBackFromAPoolStartOver) {
    AIBehaviour& first = Behaviour("First");
    AIBehaviour& second = Behaviour("Second");
    // Starting at Done makes the swap tell itself apart from a restart of the first behaviour,
    // which would enter Calm.
    second.startState = second.FindState("Done");
    AIBehaviourController& m = Machine(first);
    Seconds(1);
    ASSERT_EQ(m.CurrentStateName(), "Busy");

    trail.clear();
    // Assigning the pointer is enough: the next frame leaves the old state and then enters the new
    // start state.
    m.behaviour = &second;
    Frames(1);
    EXPECT_EQ(trail, (std::vector<std::string>{"-Busy", "+Done"}));

    m.behaviour = &first;
    m.ResetStateMachine();
    Seconds(1);
    ASSERT_EQ(m.CurrentStateName(), "Busy");
    // The state was Busy when switched off, so finding Calm one frame after switching on shows a
    // restart, not a resume.
    m.GetGameObject().SetActive(false);
    Frames(2);
    m.GetGameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(m.CurrentStateName(), "Calm");
}

TEST_F(AiStateMachineTest, ABrokenBehaviourIsReportedAndRunsWhatItCan) {
    std::vector<std::string> logged;
    const int listener =
        E().GetLog().AddListener([&logged](LogLevel, std::string_view line) { logged.emplace_back(line); });
    AIBehaviour& b = Resources::Shared().Create<AIBehaviour>("Broken");
    // There are no states yet, so both indices are out of range. Each of the three refusals in
    // this test returns false and logs one line.
    EXPECT_FALSE(b.AddTransition(0, 1, [](const AIBehaviourController&) { return true; }));
    const int only = b.AddState("Only");
    EXPECT_FALSE(b.AddTransition(only, 7, [](const AIBehaviourController&) { return true; }));
    EXPECT_FALSE(b.AddAnyStateTransition(only, {}));
    // Setting a bad start index logs nothing yet. It is reported when the machine first runs, as
    // the fourth line, and the machine falls back to the one state there is.
    b.startState = 4;
    EXPECT_EQ(logged.size(), 3u);
    AIBehaviourController& m = Machine(b);
    Frames(1);
    EXPECT_EQ(m.CurrentStateName(), "Only");
    EXPECT_EQ(logged.size(), 4u);
    EXPECT_FALSE(m.ChangeState(3));

    // No behaviour at all: nothing runs, nothing breaks.
    AIBehaviourController& idle = Machine(b);
    idle.behaviour = nullptr;
    Frames(2);
    EXPECT_EQ(idle.CurrentState(), -1);
    // The listener writes to a local vector, so it has to go before the test returns.
    E().GetLog().RemoveListener(listener);
}

} // namespace
