/*
 * Checks coroutines owned by a component: what each kind of wait resumes on, and how a routine
 * ends with its owner or its parent. Waiter has a small coroutine for each case, which leaves its
 * trace in marks or as a clock time. The tests start one on the fixture's Waiter, advance frames
 * or time, and read the trace. A started routine runs at once as far as its first wait.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestEngine.h"
#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

class Waiter : public Component {
public:
    std::vector<std::string> marks;
    // Negative means the wait has not ended yet.
    double gameDoneAt = -1, realDoneAt = -1;
    bool flag = false;

    Routine GameWait(double s) {
        co_await WaitForSeconds{s};
        // Real time is noted here too, although the wait itself counts game time, so both waits
        // can be compared on one clock.
        gameDoneAt = Engine::Get().GetClock().RealSeconds();
    }
    Routine RealWait(double s) {
        co_await WaitForSecondsRealtime{s};
        realDoneAt = Engine::Get().GetClock().RealSeconds();
    }
    // Never finishes by itself, so only stopping can end it. It waits before its first mark, so
    // starting it adds nothing and three frames give three ticks.
    Routine Forever() {
        for (;;) {
            co_await NextFrame{};
            marks.push_back("tick");
        }
    }
    Routine Child() {
        marks.push_back("child-start");
        co_await WaitForSeconds{0.5};
        marks.push_back("child-end");
    }
    Routine Parent() {
        marks.push_back("parent-start");
        // The child runs up to its own wait within this step, and the parent goes on only when the
        // child has finished.
        co_await Child();
        marks.push_back("parent-end");
    }
    Routine Condition() {
        co_await WaitUntil{[this] { return flag; }};
        marks.push_back("condition");
    }
    Routine EndOfFrameMark() {
        co_await EndOfFrame{};
        marks.push_back("end-of-frame");
    }
    // Off by default so that LateUpdate does not add entries to the lists of the other tests.
    bool markLate = false;
    void LateUpdate() override {
        if (markLate) marks.push_back("late");
    }
};

class RoutineTest : public EngineTest {
protected:
    Waiter* w = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        E().GetScenes().CreateEmptyScene("Test");
        // The pointer does not own the component, which goes away with its GameObject.
        w = &GameObject::Create("w").AddComponent<Waiter>();
    }
};

TEST_F(RoutineTest, PauseTimeScaleStretchesGameWaitsButNotRealWaits) {
    // At this scale one game second takes 1 / 0.001 = 1000 real seconds. After 2 real seconds only
    // 0.002 game seconds have passed, so the game wait is still pending.
    Time::SetTimeScale(0.001);
    w->StartRoutine(w->GameWait(1.0));
    w->StartRoutine(w->RealWait(1.0));
    E().RunFor(2.0);
    EXPECT_NEAR(w->realDoneAt, 1.0, 0.05);
    EXPECT_LT(w->gameDoneAt, 0);
    E().RunFor(1000.0);
    EXPECT_NEAR(w->gameDoneAt, 1000.0, 1.0);
}

TEST_F(RoutineTest, DeactivationAndDestructionStopRoutines) {
    RoutineHandle h = w->StartRoutine(w->Forever());
    Frames(3);
    EXPECT_EQ(w->marks.size(), 3u);
    w->GetGameObject().SetActive(false);
    EXPECT_FALSE(w->IsRoutineRunning(h));
    w->GetGameObject().SetActive(true);
    Frames(3);
    EXPECT_EQ(w->marks.size(), 3u) << "a stopped routine does not come back with its owner";
    w->StartRoutine(w->Forever());
    Destroy(&w->GetGameObject());
    // The owner is gone after these frames and w must not be used any more; only the routine count
    // can be asked.
    Frames(2);
    EXPECT_EQ(E().GetRoutines().Count(), 0);
}

TEST_F(RoutineTest, NestedRoutineResumesParentAndStopsWithIt) {
    RoutineHandle h = w->StartRoutine(w->Parent());
    EXPECT_EQ(w->marks, (std::vector<std::string>{"parent-start", "child-start"}));
    // Longer than the child's wait of 0.5 seconds, so both child and parent have time to finish.
    E().RunFor(1.0);
    EXPECT_FALSE(w->IsRoutineRunning(h));
    EXPECT_EQ(w->marks.back(), "parent-end");

    w->marks.clear();
    h = w->StartRoutine(w->Parent());
    // Parent and child count separately while the parent waits.
    EXPECT_EQ(E().GetRoutines().Count(), 2);
    w->StopRoutine(h);
    EXPECT_EQ(E().GetRoutines().Count(), 0) << "stopping the parent stops the child it waits on";
}

TEST_F(RoutineTest, ConditionAndEndOfFrameWaits) {
    w->StartRoutine(w->Condition());
    Frames(5);
    EXPECT_TRUE(w->marks.empty() || w->marks.back() != "condition");
    w->flag = true;
    Frames(1);
    EXPECT_NE(std::find(w->marks.begin(), w->marks.end(), "condition"), w->marks.end());

    w->marks.clear();
    // The LateUpdate mark serves as the reference point that the end-of-frame mark has to follow.
    w->markLate = true;
    w->StartRoutine(w->EndOfFrameMark());
    Frames(1);
    // LateUpdate of the same frame runs before the end-of-frame wait resumes.
    EXPECT_EQ(w->marks, (std::vector<std::string>{"late", "end-of-frame"}));
}

TEST_F(RoutineTest, InactiveOwnerCannotStartRoutine) {
    LogCapture capture;
    w->GetGameObject().SetActive(false);
    RoutineHandle h = w->StartRoutine(w->Forever());
    // The handle of a refused start tests as false.
    EXPECT_FALSE(h);
    EXPECT_TRUE(capture.Contains("routine not started"));
}

} // namespace
