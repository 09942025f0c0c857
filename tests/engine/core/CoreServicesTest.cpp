/*
 * Tests the services the engine core offers to game code: stored preferences, the asset registry,
 * type names, events, the frame's phases, fixed steps and the simulated clock. Each test runs on
 * the engine of the shared fixture, and the preference tests stop and restart it to see what
 * reached the disk. The small components and the data asset declared first only give the tests
 * something to register, name or observe.
 */
#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "tests/support/TestEngine.h"
#include <filesystem>

using namespace engine;
using testing_support::EngineTest;

namespace {

namespace outer {
class Probe : public Component {};
} // namespace outer

class Tagged : public DataAsset {
public:
    int value = 7;
};

// Writes into the same list as the engine's phase observer, which shows where component updates
// fall among the phases. The list must be set before the first frame, as Update uses the pointer
// unchecked.
class PhaseProbe : public Component {
public:
    std::vector<FramePhase>* seen = nullptr;
    void Update() override { seen->push_back(FramePhase::Update); }
};

using CoreServicesTest = EngineTest;

TEST_F(CoreServicesTest, PrefsRoundTripAcrossRestarts) {
    Prefs::Shared().SetInt("FirstTimeOpen", 1);
    Prefs::Shared().SetFloat("volume", 0.25f);
    Prefs::Shared().SetString("GemDate", "12/23/2026");
    Frames(1); // flushed at the end of the frame
    RestartEngine();
    EXPECT_EQ(Prefs::Shared().GetInt("FirstTimeOpen"), 1);
    EXPECT_FLOAT_EQ(Prefs::Shared().GetFloat("volume"), 0.25f);
    EXPECT_EQ(Prefs::Shared().GetString("GemDate"), "12/23/2026");
    EXPECT_EQ(Prefs::Shared().GetInt("GemDate", 5), 5) << "a key read as another type gives the default";
    Prefs::Shared().DeleteKey("FirstTimeOpen");
    EXPECT_FALSE(Prefs::Shared().HasKey("FirstTimeOpen"));
}

TEST_F(CoreServicesTest, CorruptPrefsAreSetAsideAndStoreStartsEmpty) {
    const std::string path = DataDir() + "/prefs.json";
    StopEngine();
    // Written between stop and start, so the new engine meets the broken file when it first reads
    // its preferences.
    ASSERT_TRUE(WriteFileAtomic(path, "{ not json"));
    StartEngine();
    EXPECT_FALSE(Prefs::Shared().HasKey("anything"));
    EXPECT_TRUE(std::filesystem::exists(path + ".corrupt"));
    Prefs::Shared().SetInt("music", 0);
    // Saves at once, where the test above leaves the write to the end of a frame.
    Prefs::Shared().Save();
    RestartEngine();
    EXPECT_EQ(Prefs::Shared().GetInt("music", 1), 0);
}

TEST_F(CoreServicesTest, LabelLoadsAreCachedAndInstantiateRebuildsFromRecipe) {
    auto& assets = Assets::Shared();
    int recipeRuns = 0;
    assets.AddTemplate("System/PfThing",
                       [&](GameObject& root) {
                           ++recipeRuns;
                           GameObject::Create("child", root);
                           root.AddComponent<outer::Probe>();
                       },
                       {"Thing"});
    assets.AddData("Data/Tagged", [] { return std::make_unique<Tagged>(); }, {"Thing"});

    auto first = assets.LoadTemplatesByLabel("Thing");
    auto second = assets.LoadTemplatesByLabel("Thing");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first, second);
    EXPECT_EQ(assets.LoadDataByLabel("Thing"), assets.LoadDataByLabel("Thing"));
    // One template and one data asset were built, though each was loaded twice; the repeats came
    // from the cache.
    EXPECT_EQ(assets.BuildCount(), 2);
    EXPECT_TRUE(first[0]->IsAsset());
    EXPECT_NE(first[0]->GetComponent<outer::Probe>(), nullptr) << "components can be read off the template";

    E().GetScenes().CreateEmptyScene("Test");
    GameObject* copy = Instantiate(*first[0]);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "PfThing");
    EXPECT_EQ(copy->SourceTemplate().Get(), first[0]);
    EXPECT_FALSE(copy->IsAsset());
    EXPECT_NE(copy->GetTransform().Find("child"), nullptr);
    // The first run built the cached template, the second built the copy. Instantiate runs the
    // recipe again instead of cloning the template's objects.
    EXPECT_EQ(recipeRuns, 2);

    LogCapture capture;
    EXPECT_EQ(assets.LoadTemplate("System/Missing"), nullptr);
    EXPECT_TRUE(capture.Contains("System/Missing"));
}

TEST_F(CoreServicesTest, FullTypeNameUsesDotsBetweenNamespaces) {
    E().GetScenes().CreateEmptyScene("Test");
    auto& p = GameObject::Create("p").AddComponent<outer::Probe>();
    // Steps back the five letters of "outer" from the last dot, so whatever namespaces stand
    // before it do not matter.
    EXPECT_EQ(p.TypeName().substr(p.TypeName().rfind('.') - 5), "outer.Probe");
    EXPECT_EQ(TypeNameOf<Tagged>().find("::"), std::string::npos);
}

TEST_F(CoreServicesTest, EventsToleratesRemovalAndAdditionDuringRaise) {
    Event<int> ev;
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures it by reference and reads it only when
    // raised, after the real handle has been assigned.
    EventHandle second = 0;
    ev.Add([&](int) {
        calls.push_back("a");
        ev.Remove(second);
        ev.Add([&](int) { calls.push_back("late"); });
    });
    second = ev.Add([&](int) { calls.push_back("b"); });
    ev.Add([&](int v) { calls.push_back("c" + std::to_string(v)); });
    // The first handler removes "b" before its turn, so it is skipped, and adds "late", which
    // waits for the next raise. That gives "a", "c1" now and "a", "c2", "late" the second time.
    ev.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c1"}));
    calls.clear();
    ev.Raise(2);
    EXPECT_EQ(calls[0], "a");
    EXPECT_EQ(calls[1], "c2");
    EXPECT_EQ(calls[2], "late");
}

TEST_F(CoreServicesTest, FramePhasesRunInTheDocumentedOrder) {
    E().GetScenes().CreateEmptyScene("Test");
    std::vector<FramePhase> seen;
    GameObject::Create("probe").AddComponent<PhaseProbe>().seen = &seen;
    // A first frame gets the probe's start out of the way; its entry is then cleared so that one
    // ordinary frame is recorded.
    Frames(1);
    seen.clear();
    E().phaseObserver = [&](FramePhase p) { seen.push_back(p); };
    Time::SetFixedDeltaTime(1.0 / 60.0);
    Frames(1);
    // Update stands twice because the observer and the probe each add an entry for it.
    const std::vector<FramePhase> expected{
        FramePhase::Input,  FramePhase::FixedSteps, FramePhase::Start,      FramePhase::Update,
        FramePhase::Update, FramePhase::Routines,   FramePhase::PostUpdate, FramePhase::LateUpdate,
        FramePhase::Render, FramePhase::EndOfFrame, FramePhase::Destroy,    FramePhase::SceneLoad};
    EXPECT_EQ(seen, expected);
}

TEST_F(CoreServicesTest, FixedStepsFollowScaledTime) {
    int steps = 0;
    class Stepper : public Component {
    public:
        int* count;
        explicit Stepper(int* c) : count(c) {}
        void FixedUpdate() override {
            ++*count;
            // Inside a fixed step DeltaTime gives the step's own length, not the frame's.
            EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.02f);
        }
    };
    E().GetScenes().CreateEmptyScene("Test");
    GameObject::Create("s").AddComponent<Stepper>(&steps);
    E().RunFor(1.0);
    // One second holds 50 steps of 0.02 s. At half speed only 0.5 s of scaled time passes, which
    // holds 25. The margin of one allows for a step falling on either side of the end.
    EXPECT_NEAR(steps, 50, 1);
    steps = 0;
    Time::SetTimeScale(0.5);
    E().RunFor(1.0);
    EXPECT_NEAR(steps, 25, 1);
}

TEST_F(CoreServicesTest, SimulatedClockGivesDatesThatCanChange) {
    auto* clock = E().GetSimulatedClock();
    ASSERT_NE(clock, nullptr);
    clock->SetNow(DateTime{2026, 12, 31, 23, 59, 59});
    EXPECT_EQ(Time::Today(), (DateTime{2026, 12, 31}));
    EXPECT_EQ(Time::Today().DayOfYear(), 365);
    // 1.5 s after 23:59:59 is half a second into the new year, so both the date and the day of the
    // year must roll over.
    E().RunFor(1.5);
    EXPECT_EQ(Time::Today(), (DateTime{2027, 1, 1}));
    EXPECT_EQ(Time::Today().DayOfYear(), 1);
}

} // namespace
