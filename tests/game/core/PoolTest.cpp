/*
 * Exercises the object pool's cycle: Get takes the newest kept copy of the template's name, or
 * builds one if the stack is empty, places it and activates it; Return deactivates it and puts it
 * on the stack of its name. Since the name alone picks the stack, three templates called "Shell"
 * are set up to collide there. Live object counts, enable counts and child objects reveal whether
 * a copy was built or reused and which template it came from.
 */
#include "content/effects/PoolsAndAudioContent.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/pools/SimpleObjectPool.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using game::SimpleObjectPool;

namespace {

// Counts its activations, so a test can see that a reused copy went through OnEnable again.
class Shell : public Component {
public:
    int enables = 0;
    void OnEnable() override { ++enables; }
};

// Shares the object name "Shell" but not the component type, for the case where the stack holds
// the wrong kind.
class Spark : public Component {};

class PoolTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        content::RegisterPoolsAndAudioContent(E());
        auto& assets = Assets::Shared();
        // Two templates that happen to share the name "Shell".
        assets.AddTemplate("Weapons/Shell", [](GameObject& g) { g.AddComponent<Shell>(); });
        // The extra child marks copies built from this template, so they can be told from the
        // other Shell copies.
        assets.AddTemplate("Enemies/Shell", [](GameObject& g) {
            g.AddComponent<Shell>();
            GameObject::Create("Casing", g);
        });
        assets.AddTemplate("Other/Shell", [](GameObject& g) { g.AddComponent<Spark>(); });
        E().GetScenes().Register(0, "A", [](Scene&) {});
        E().GetScenes().Register(1, "B", [](Scene&) {});
        E().GetScenes().CreateEmptyScene("A");
    }
    // Dereferences the component it finds, so it must not be given "Other/Shell", which has a
    // Spark and no Shell.
    Shell& Template(const char* address) {
        return *Assets::Shared().LoadTemplate(address)->GetComponent<Shell>();
    }
};

TEST_F(PoolTest, ReturnedCopyIsHandedOutAgainActiveAtTheNewPlace) {
    SimpleObjectPool& pool = SimpleObjectPool::Instance();
    Shell& shell = Template("Weapons/Shell");
    // Counted after the template is loaded, so the growth checked below comes from the copy and
    // not from the template.
    const size_t before = E().GetObjects().LiveCount();

    Shell* a = pool.Get(shell, Vector3(1, 2, 3), Quaternion(1, 0, 0, 0));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(pool.CachedCount("Shell"), 0u) << "a copy built for an empty stack is handed out, not kept";
    EXPECT_GT(E().GetObjects().LiveCount(), before);
    EXPECT_EQ(a->GetGameObject().Name(), "Shell");
    EXPECT_EQ(a->GetTransform().Position(), Vector3(1, 2, 3));
    Shell* b = pool.Get(shell, Vector3(0, 0, 0), Quaternion(1, 0, 0, 0));
    EXPECT_NE(a, b) << "a copy in use is never handed out twice";

    pool.Return(*a);
    EXPECT_FALSE(a->GetGameObject().ActiveSelf());
    EXPECT_EQ(pool.CachedCount("Shell"), 1u);
    // Taken with one copy on the stack; handing that one out must leave the count as it is.
    const size_t warm = E().GetObjects().LiveCount();

    const Quaternion turned = QuatFromEuler(Vector3(0, 90, 0));
    Shell* again = pool.Get(shell, Vector3(-5, 0, 7), turned);
    EXPECT_EQ(again, a);
    EXPECT_TRUE(again->GetGameObject().ActiveInHierarchy());
    // Once when it was first handed out and once now: reuse has to run OnEnable again.
    EXPECT_EQ(again->enables, 2);
    EXPECT_EQ(again->GetTransform().Position(), Vector3(-5, 0, 7));
    // For unit quaternions a dot product of 1 means the same rotation.
    EXPECT_NEAR(glm::dot(again->GetTransform().Rotation(), turned), 1.0f, 1e-5f);
    EXPECT_EQ(E().GetObjects().LiveCount(), warm) << "a warm pool builds nothing";
    EXPECT_EQ(pool.CachedCount("Shell"), 0u);
}

TEST_F(PoolTest, StacksAreLastInFirstOutAndSharedByName) {
    SimpleObjectPool& pool = SimpleObjectPool::Instance();
    Shell* first = pool.Get(Template("Weapons/Shell"), Vector3(), Quaternion(1, 0, 0, 0));
    Shell* second = pool.Get(Template("Weapons/Shell"), Vector3(), Quaternion(1, 0, 0, 0));
    // Pushed in this order, so second is on top and comes off first.
    pool.Return(*first);
    pool.Return(*second);

    // Another template of the same name draws from the same stack, newest first.
    Shell* got = pool.Get(Template("Enemies/Shell"), Vector3(), Quaternion(1, 0, 0, 0));
    EXPECT_EQ(got, second);
    EXPECT_TRUE(got->GetGameObject().Children().empty()) << "it is still a copy of the first template";
    EXPECT_EQ(pool.Get(Template("Enemies/Shell"), Vector3(), Quaternion(1, 0, 0, 0)), first);
    // Both kept copies are out by now, so this one is built from the template passed in and has
    // its child.
    Shell* fresh = pool.Get(Template("Enemies/Shell"), Vector3(), Quaternion(1, 0, 0, 0));
    EXPECT_EQ(fresh->GetGameObject().Children().size(), 1u);
}

TEST_F(PoolTest, MisuseIsLoggedAndNeverHandsOneCopyToTwoUsers) {
    SimpleObjectPool& pool = SimpleObjectPool::Instance();
    LogCapture log;
    Shell* a = pool.Get(Template("Weapons/Shell"), Vector3(), Quaternion(1, 0, 0, 0));
    pool.Return(*a);
    pool.Return(*a);
    EXPECT_EQ(pool.CachedCount("Shell"), 1u);
    EXPECT_TRUE(log.Contains("returned to its pool twice"));
    // Had the double return pushed the copy twice, both of these calls would give out the same
    // object.
    EXPECT_EQ(pool.Get(Template("Weapons/Shell"), Vector3(), Quaternion(1, 0, 0, 0)), a);
    EXPECT_NE(pool.Get(Template("Weapons/Shell"), Vector3(), Quaternion(1, 0, 0, 0)), a);

    // A copy of another kind under the same name is not passed off as the one asked for.
    Spark& spark = *Assets::Shared().LoadTemplate("Other/Shell")->GetComponent<Spark>();
    pool.Return(*a);
    // The top of the stack is a Shell, so the pool logs the mismatch, leaves it there and builds a
    // Spark.
    Spark* s = pool.Get(spark, Vector3(), Quaternion(1, 0, 0, 0));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(log.Contains("where a"));
    EXPECT_EQ(pool.CachedCount("Shell"), 1u) << "the other copy stays kept";

    // A copy destroyed while kept (with an object it was attached to) is skipped.
    GameObject& holder = GameObject::Create("Holder");
    Shell* held = pool.Get(Template("Weapons/Shell"), Vector3(), Quaternion(1, 0, 0, 0));
    ASSERT_EQ(held, a);
    // Attached before the return, so that destroying the holder takes the kept copy with it.
    held->GetTransform().SetParent(&holder.GetTransform());
    pool.Return(*held);
    Destroy(holder);
    // Destroy takes effect during the frame, so the stack is not looked at before one has run.
    Frames(1);
    EXPECT_EQ(pool.CachedCount("Shell"), 0u);
    Shell* next = pool.Get(Template("Weapons/Shell"), Vector3(), Quaternion(1, 0, 0, 0));
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->GetGameObject().ActiveInHierarchy());

    // A scene object not made from a template cannot be copied.
    GameObject& loose = GameObject::Create("Loose");
    // It has the right component, but there is no template behind it to build a copy from, so Get
    // gives null and logs why.
    Shell& looseShell = loose.AddComponent<Shell>();
    EXPECT_EQ(pool.Get(looseShell, Vector3(), Quaternion(1, 0, 0, 0)), nullptr);
    EXPECT_TRUE(log.Contains("not made from a template"));
    pool.Return(looseShell); // accepted: it joins the stack of its name
    EXPECT_EQ(pool.CachedCount("Loose"), 1u);
}

TEST_F(PoolTest, EachSceneGetsAFreshPoolAndTheOldCopiesGoWithTheirScene) {
    SimpleObjectPool* first = &SimpleObjectPool::Instance();
    // Held by Ref so that its end shows as false after the scene change.
    Ref<Shell> kept = first->Get(Template("Weapons/Shell"), Vector3(), Quaternion(1, 0, 0, 0));
    first->Return(*kept);
    EXPECT_EQ(&SimpleObjectPool::Instance(), first);

    E().GetScenes().LoadScene("B");
    // The load is applied in this frame. Calling Instance() afterwards makes a pool that belongs
    // to B.
    Frames(1);
    EXPECT_FALSE(kept);
    SimpleObjectPool& second = SimpleObjectPool::Instance();
    EXPECT_EQ(second.CachedCount("Shell"), 0u);
    EXPECT_EQ(second.GetGameObject().GetScene()->Name(), "B");
}

} // namespace
