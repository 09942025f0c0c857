// The per-frame hooks reach every component that overrides them, however it overrides them,
// and in the order the components went live, as one list of every component would.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestEngine.h"
#include <string>
#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

std::vector<std::string>* calls = nullptr;
void Note(const std::string& who, const char* hook) {
    calls->push_back(who + "." + hook);
}

class Idle : public Component {
public:
    int value = 0;
};

class Updating : public Component {
public:
    std::string id = "updating";
    void Update() override { Note(id, "Update"); }
};

// Hooks declared private, as game components often do.
class PrivateHooks : public Component {
    void FixedUpdate() override { Note("private", "FixedUpdate"); }
    void LateUpdate() override { Note("private", "LateUpdate"); }
};

// Overrides inherited from a base between it and Component.
class DerivedFromUpdating : public Updating {
public:
    DerivedFromUpdating() { id = "derived"; }
    void OnGUI() override { Note("derived", "OnGUI"); }
};

// An overload beside the hook does not hide it from the engine.
class Overloaded : public Component {
public:
    void Update() override { Note("overloaded", "Update"); }
    void Update(int) {}
};

static_assert(FrameHooksOf<Idle>() == 0);
static_assert(FrameHooksOf<Updating>() == 1 << int(FrameHook::Update));
static_assert(FrameHooksOf<PrivateHooks>() ==
              (1 << int(FrameHook::FixedUpdate) | 1 << int(FrameHook::LateUpdate)));
static_assert(FrameHooksOf<DerivedFromUpdating>() ==
              (1 << int(FrameHook::Update) | 1 << int(FrameHook::OnGUI)));

class FrameHookTest : public EngineTest {
protected:
    std::vector<std::string> seen;
    void SetUp() override {
        EngineTest::SetUp();
        calls = &seen;
        E().GetScenes().CreateEmptyScene("Test");
        Time::SetFixedDeltaTime(1.0 / 60.0);
    }
    void TearDown() override {
        EngineTest::TearDown();
        calls = nullptr;
    }
};

TEST_F(FrameHookTest, EveryOverriddenHookIsCalledAndNoOther) {
    GameObject::Create("idle").AddComponent<Idle>();
    GameObject::Create("u").AddComponent<Updating>();
    GameObject::Create("p").AddComponent<PrivateHooks>();
    GameObject::Create("d").AddComponent<DerivedFromUpdating>();
    GameObject::Create("o").AddComponent<Overloaded>();
    Frames(1);
    seen.clear();
    Frames(1);
    const std::vector<std::string> expected{
        "private.FixedUpdate", "updating.Update",    "derived.Update",
        "overloaded.Update",   "private.LateUpdate", "derived.OnGUI",
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(FrameHookTest, ReenabledComponentsMoveLastAndDestroyedOnesDropOut) {
    auto make = [](const char* id) -> Updating& {
        auto& u = GameObject::Create(id).AddComponent<Updating>();
        u.id = id;
        return u;
    };
    Updating& a = make("a");
    make("b");
    Updating& c = make("c");
    GameObject::Create("idle").AddComponent<Idle>();
    Frames(1);
    a.SetEnabled(false);
    a.SetEnabled(true);
    Destroy(&c.GetGameObject());
    Frames(1); // c still updates in the frame its destruction was asked for
    seen.clear();
    Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"b.Update", "a.Update"}));
    seen.clear();
    GameObject::Find("b")->SetActive(false);
    Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"a.Update"}));
}

} // namespace
