// Connections end their subscription when they go: out of scope, with the component holding
// them, or by hand during a raise; and they stay harmless when the event goes first.
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Subscriptions.h"
#include "tests/support/TestEngine.h"
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

TEST(ConnectionTest, ScopeMoveAndAssignmentDecideWhoIsCalled) {
    Event<int> ev;
    std::vector<std::string> calls;
    Connection kept;
    {
        Connection scoped = ev.Connect([&](int v) { calls.push_back("scoped" + std::to_string(v)); });
        kept = ev.Connect([&](int v) { calls.push_back("kept" + std::to_string(v)); });
        EXPECT_TRUE(scoped.Connected());
        ev.Raise(1);
    }
    ev.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"scoped1", "kept1", "kept2"}));

    // A moved connection carries the subscription; assigning over one ends the old.
    Connection moved = std::move(kept);
    EXPECT_FALSE(kept.Connected());
    EXPECT_TRUE(moved.Connected());
    calls.clear();
    moved = ev.Connect([&](int) { calls.push_back("new"); });
    ev.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"new"}));
    EXPECT_EQ(ev.Count(), 1);

    // Cleared or removed from the event's side, the connection knows it.
    ev.Clear();
    EXPECT_FALSE(moved.Connected());
    moved.Disconnect();
    EXPECT_TRUE(ev.Empty());
}

TEST(ConnectionTest, DisconnectingDuringARaiseIsSafe) {
    Event<> ev;
    std::vector<std::string> calls;
    Connection self, later, added;
    self = ev.Connect([&] {
        calls.push_back("self");
        self.Disconnect(); // its own handler, while it runs
        later.Disconnect();
        added = ev.Connect([&] { calls.push_back("added"); });
    });
    later = ev.Connect([&] { calls.push_back("later"); });
    Connection last = ev.Connect([&] { calls.push_back("last"); });
    ev.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "last"}));
    calls.clear();
    ev.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"last", "added"}));
    EXPECT_FALSE(self.Connected());
    EXPECT_FALSE(later.Connected());
}

TEST(ConnectionTest, TheEventMayGoFirstOrMove) {
    int calls = 0;
    Connection c;
    {
        Event<> first;
        auto ev = std::make_unique<Event<>>();
        c = ev->Connect([&] { ++calls; });
        // A moved event takes its connections along.
        Event<> moved(std::move(*ev));
        ev.reset();
        moved.Raise();
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(c.Connected());
        Connection other = first.Connect([] {});
    }
    EXPECT_FALSE(c.Connected());
    c.Disconnect();
}

class Listener : public Component {
public:
    int* heard = nullptr;
    Connection subscription;
};

using ConnectionOwnerTest = EngineTest;

TEST_F(ConnectionOwnerTest, DestroyedOwnersAreNoLongerCalled) {
    E().GetScenes().CreateEmptyScene("Test");
    SimpleEvent ev;
    int memberHeard = 0, heldHeard = 0;
    auto& listener = GameObject::Create("listener").AddComponent<Listener>();
    listener.subscription = ev.Connect([&memberHeard] { ++memberHeard; });
    // Wiring from outside, kept on the object whose handler it calls.
    GameObject& holder = GameObject::Create("holder");
    HoldOn(holder.GetTransform(), ev.Connect([&heldHeard] { ++heldHeard; }));
    ev.Raise();
    EXPECT_EQ(memberHeard, 1);
    EXPECT_EQ(heldHeard, 1);

    Destroy(&listener.GetGameObject());
    Destroy(&holder);
    Frames(1);
    ev.Raise();
    EXPECT_EQ(memberHeard, 1);
    EXPECT_EQ(heldHeard, 1);
    EXPECT_TRUE(ev.Empty());
}

} // namespace
