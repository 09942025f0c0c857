/*
 * Checks the order and timing of component callbacks. Recorder appends "id.Callback" strings to
 * the journal, and the tests drain it with Take() and compare it with an exact list. Spawner and
 * Killer act from inside Update, which shows what creating or destroying an object in mid-frame
 * does.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/TestEngine.h"
#include <string>
#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

// Not owned: it points at the running fixture's log. TearDown sets it back to null before the
// engine goes down, so callbacks that run during teardown are dropped instead of recorded.
std::vector<std::string>* journal = nullptr;

class Recorder : public Component {
public:
    explicit Recorder(std::string name = "") : id(std::move(name)) {}
    std::string id;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* what) {
        if (journal) journal->push_back(id + "." + what);
    }
};

class Spawner : public Component {
public:
    bool spawned = false;
    void Update() override {
        // Spawns once only; a second "late" object would add its own entries to the list expected
        // for the next frame.
        if (spawned) return;
        spawned = true;
        auto& g = GameObject::Create("late");
        g.AddComponent<Recorder>("late");
    }
};

class Killer : public Component {
public:
    Ref<GameObject> victim;
    void Update() override { Destroy(victim.Get()); }
};

class LifecycleTest : public EngineTest {
protected:
    std::vector<std::string> log;
    void SetUp() override {
        EngineTest::SetUp();
        journal = &log;
        E().GetScenes().CreateEmptyScene("Test");
    }
    void TearDown() override {
        journal = nullptr;
        EngineTest::TearDown();
    }
    // The exchange leaves the log empty, so each call returns just the callbacks since the one
    // before.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

TEST_F(LifecycleTest, CreationRunsAwakeAndEnableAtOnceThenStartBeforeFirstUpdate) {
    auto& g = GameObject::Create("a");
    g.AddComponent<Recorder>("a");
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    GameObject::Create("spawner").AddComponent<Spawner>();
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndRefTurnsNull) {
    auto& victim = GameObject::Create("victim");
    auto& rec = victim.AddComponent<Recorder>("v");
    Ref<Recorder> ref(rec);
    auto& killer = GameObject::Create("killer");
    killer.AddComponent<Killer>().victim = victim;
    // Throws away the Awake and OnEnable entries of the setup, so that the list below holds one
    // frame's callbacks alone.
    Take();
    Frames(1);
    // The victim still updates in the frame it is destroyed, then goes away at its end.
    EXPECT_EQ(Take(), (std::vector<std::string>{"v.Start", "v.Update", "v.LateUpdate", "v.OnDisable",
                                                "v.OnDestroy"}));
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyImmediateNullsRefsAtOnce) {
    auto& g = GameObject::Create("g");
    Ref<Recorder> ref(g.AddComponent<Recorder>());
    Ref<GameObject> gref(g);
    DestroyImmediate(&g);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(gref);
}

TEST_F(LifecycleTest, DeactivationDisablesChildrenAndActivationReenables) {
    auto& parent = GameObject::Create("p");
    auto& child = GameObject::Create("c", parent);
    child.AddComponent<Recorder>("c");
    // Lets Start, Update and LateUpdate run and be discarded, so the lists below show only what
    // the activation changes cause.
    Frames(1);
    Take();
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child's own flag stays true and only its parent makes it inactive, which is why
    // reactivating the parent is enough to bring it back.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnDisable"}));
    Frames(1);
    EXPECT_TRUE(Take().empty());
    parent.SetActive(true);
    // OnEnable comes from within SetActive, with no frame in between, and Awake is not run a
    // second time.
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnEnable"}));
}

} // namespace
