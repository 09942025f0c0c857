// A hook that throws is logged with its object, component and hook, disables its component, and
// the frame goes on for everything else.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestEngine.h"
#include <stdexcept>
#include <string>

using namespace engine;
using testing_support::EngineTest;

namespace {

// Throws from the one place named by failIn and counts how often it got there. The name doubles as
// the text expected in the log, so it must match the engine's wording for that hook.
class Thrower : public Component {
public:
    // Taken by the constructor because Awake already runs inside AddComponent, too early for a
    // field set afterwards.
    explicit Thrower(std::string hook) : failIn(std::move(hook)) {}
    std::string failIn;
    int failures = 0;

    void Awake() override { Fail("Awake"); }
    void OnEnable() override { Fail("OnEnable"); }
    void Start() override {
        Fail("Start");
        // No hook passes either of these names to Fail, so Start itself does not throw and the
        // failure comes from the routine.
        if (failIn == "a routine") StartRoutine(Step());
        if (failIn == "a routine's wait condition") StartRoutine(Wait());
    }
    void FixedUpdate() override { Fail("FixedUpdate"); }
    void Update() override { Fail("Update"); }
    void LateUpdate() override { Fail("LateUpdate"); }
    void OnGUI() override { Fail("OnGUI"); }

private:
    void Fail(const char* hook) {
        // Compares text, not pointers; an emptied failIn matches no hook and so ends the throwing.
        if (failIn != hook) return;
        ++failures;
        throw std::runtime_error("boom");
    }
    Routine Step() {
        // Waits a frame first, so the exception leaves the resumed routine and not the call in
        // Start.
        co_await NextFrame{};
        ++failures;
        throw std::runtime_error("boom");
    }
    Routine Wait() {
        co_await WaitUntil{[this]() -> bool {
            ++failures;
            throw std::runtime_error("boom");
        }};
    }
};

class Bystander : public Component {
public:
    int updates = 0, lateUpdates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
};

using ErrorPolicyTest = EngineTest;

// Places the thrower between two bystanders, so a frame cut short at the throw would cost the
// later one its updates.
TEST_F(ErrorPolicyTest, AThrowingHookDisablesItsComponentAndTheFrameGoesOn) {
    const char* hooks[] = {"Awake",       "OnEnable",  "Start",
                           "FixedUpdate", "Update",    "LateUpdate",
                           "OnGUI",       "a routine", "a routine's wait condition"};
    Time::SetFixedDeltaTime(1.0 / 60.0);
    for (const char* hook : hooks) {
        SCOPED_TRACE(hook);
        E().GetScenes().CreateEmptyScene("Test");
        LogCapture log;
        auto& before = GameObject::Create("before").AddComponent<Bystander>();
        auto& thrower = GameObject::Create("thrower").AddComponent<Thrower>(hook);
        auto& after = GameObject::Create("after").AddComponent<Bystander>();
        Frames(3);
        // One failure in three frames shows that the hook was not called again after it threw.
        EXPECT_EQ(thrower.failures, 1);
        EXPECT_FALSE(thrower.IsEnabled());
        EXPECT_EQ(log.Count("Thrower on \"thrower\" threw in " + std::string(hook) +
                            ": boom; the component is disabled"),
                  1);
        for (Bystander* b : {&before, &after}) {
            EXPECT_EQ(b->updates, 3);
            EXPECT_EQ(b->lateUpdates, 3);
        }
        // It stays off until enabled again, then runs its hooks as usual.
        thrower.failIn.clear();
        // Enabling runs OnEnable again, which no longer throws, so the component stays on through
        // the next frame.
        thrower.SetEnabled(true);
        Frames(1);
        EXPECT_TRUE(thrower.IsActiveAndEnabled());
    }
}

} // namespace
