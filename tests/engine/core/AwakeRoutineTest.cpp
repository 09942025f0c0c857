/*
 * Checks that a routine started in Awake runs to its first wait at once, goes on each frame while
 * its owner is live, and stops if Awake deactivates the owner.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class StartsInAwake : public Component {
public:
    bool hideSelf = false;
    int ticks = 0;
    void Awake() override {
        StartRoutine(Tick());
        if (hideSelf) GetGameObject().SetActive(false);
    }
    Routine Tick() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
};

using AwakeRoutineTest = EngineTest;

TEST_F(AwakeRoutineTest, CreationHookCanStartRoutinesThatEndIfTheOwnerNeverGoesLive) {
    E().GetScenes().CreateEmptyScene("Test");
    auto& live = GameObject::Create("live").AddComponent<StartsInAwake>();
    EXPECT_EQ(live.ticks, 1) << "runs to its first wait at once";
    Frames(3);
    EXPECT_EQ(live.ticks, 4);

    auto& g = GameObject::Create("hidden");
    g.SetActive(false);
    // Added while the object is inactive, so Awake has not run yet and hideSelf can still be set
    // before SetActive(true) triggers it.
    auto& hidden = g.AddComponent<StartsInAwake>();
    hidden.hideSelf = true;
    g.SetActive(true); // Awake starts a routine, then deactivates its own object
    const int before = hidden.ticks;
    Frames(3);
    EXPECT_EQ(hidden.ticks, before);
}

} // namespace
