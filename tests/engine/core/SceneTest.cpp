/*
 * Checks how scenes replace one another and how objects are found across them. The fixture
 * registers two scenes with callbacks that create their objects; "First" makes one ordinary object
 * and one marked to survive loads. A requested load takes effect at the end of a frame, so the
 * tests run frames between the request and the lookups.
 */
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class Marker : public Component {
public:
    // Shared by all Marker objects and alive for the whole test program, so SetUp puts it back to
    // zero before each test.
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Marker::destroyed = 0;
        E().GetScenes().Register(0, "First", [](Scene&) {
            GameObject::Create("scenery").AddComponent<Marker>();
            auto& keeper = GameObject::Create("keeper");
            keeper.AddComponent<Marker>();
            DontDestroyOnLoad(keeper);
        });
        E().GetScenes().Register(1, "Second", [](Scene&) { GameObject::Create("second"); });
    }
};

TEST_F(SceneTest, LoadReplacesSceneObjectsAtEndOfFrameAndKeepsPersistentOnes) {
    E().GetScenes().LoadScene("First");
    Frames(1);
    EXPECT_EQ(E().GetScenes().ActiveSceneName(), "First");
    // A Ref turns null when its object is destroyed, so it can still be asked after the load,
    // where a raw pointer would dangle.
    Ref<GameObject> scenery(GameObject::Find("scenery"));
    Ref<GameObject> keeper(GameObject::Find("keeper"));
    ASSERT_TRUE(scenery);
    ASSERT_TRUE(keeper);

    E().GetScenes().LoadScene(1);
    EXPECT_TRUE(scenery) << "the load waits for the end of the frame";
    Frames(1);
    EXPECT_FALSE(scenery);
    EXPECT_TRUE(keeper);
    // Two Markers existed; only the one on "scenery" was destroyed, as "keeper" is persistent.
    EXPECT_EQ(Marker::destroyed, 1);
    EXPECT_EQ(E().GetScenes().ActiveSceneName(), "Second");
    EXPECT_NE(GameObject::Find("second"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndIgnored) {
    LogCapture capture;
    E().GetScenes().LoadScene("Nowhere");
    Frames(1);
    EXPECT_TRUE(capture.Contains("Nowhere"));
    // No scene was active before, and the failed request leaves it that way.
    EXPECT_EQ(E().GetScenes().ActiveSceneName(), "");
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndHoldsAtNinetyPercent) {
    auto op = E().GetScenes().LoadSceneAsync("Second");
    op->allowSceneActivation = false;
    int completed = 0;
    op->completed.Add([&] { ++completed; });
    // Starts below any progress value, so the first comparison holds even at 0.
    float last = -1;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        EXPECT_GE(op->Progress(), last);
        last = op->Progress();
    }
    // With activation held back the progress stops at 0.9 and the operation is not done, however
    // many frames pass.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->IsDone());
    // The callback comes once, when the scene is activated, and not during the ten frames of
    // waiting.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(E().GetScenes().ActiveSceneName(), "Second");
}

TEST_F(SceneTest, FindingComponentsAcrossLoadedScenes) {
    E().GetScenes().LoadScene("First");
    Frames(1);
    auto all = FindObjectsOfType<Marker>();
    EXPECT_EQ(all.size(), 2u) << "persistent objects count as loaded";
    // The plain search passes over inactive objects, so one Marker of two is left; passing true
    // counts both.
    GameObject::Find("scenery")->SetActive(false);
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 2u);
}

} // namespace
