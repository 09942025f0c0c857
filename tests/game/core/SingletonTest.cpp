/*
 * Exercises Singleton<T> with three classes that differ in their attribute: one that can only be
 * found in a scene, one created from a resource, and one with no attribute. Instance() returns a
 * living object if there is one and otherwise tries the resource name. Surplus copies destroy
 * themselves, and the attribute's flag decides whether an instance outlives a scene load.
 */
#include "game/core/Singleton.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using game::Singleton;
using game::SingletonAttribute;

namespace {

// Counts Created::Init() calls across the whole process, so SetUp() must put it back to 0 for each
// test.
int inits = 0;

// The empty name rules out creation, and true lets a found instance survive scene loads.
class Placed : public Singleton<Placed> {
public:
    static constexpr SingletonAttribute singletonAttribute{"", true};
    bool destroying() const { return isDestroy; }
};

class Created : public Singleton<Created> {
public:
    static constexpr SingletonAttribute singletonAttribute{"Popup/Created", false};
    // The base must run first, since it decides isDestroy. A surplus copy stops there, so Init()
    // runs only for the instance that stays.
    void Awake() override {
        Singleton::Awake();
        if (!isDestroy) Instance()->Init();
    }
    void Init() override { ++inits; }
};

class Unnamed : public Singleton<Unnamed> {};

class SingletonTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        inits = 0;
        E().GetAssets().AddResource("Popup/Created", [](GameObject& root) { root.AddComponent<Created>(); });
        E().GetScenes().Register(0, "Two", [](Scene&) {
            GameObject::Create("a").AddComponent<Placed>();
            GameObject::Create("b").AddComponent<Placed>();
        });
        E().GetScenes().Register(1, "Other", [](Scene&) { GameObject::Create("empty"); });
        // Reads Instance() while the scene is still being built, with both copies already present.
        E().GetScenes().Register(2, "ReadWhileBuilding", [](Scene&) {
            GameObject::Create("first").AddComponent<Placed>();
            GameObject::Create("second").AddComponent<Placed>();
            Placed::Instance();
        });
    }
    void Load(const char* scene) {
        E().GetScenes().LoadScene(scene);
        Frames(1);
    }
    static int Count() { return int(FindObjectsOfType<Placed>().size()); }
};

TEST_F(SingletonTest, PlacedCopiesLeaveOneThatIsFoundAndKept) {
    Load("Two");
    Frames(1);
    EXPECT_EQ(Count(), 1) << "the copy that woke beside another destroyed itself";
    Placed* one = Placed::Instance();
    ASSERT_NE(one, nullptr);
    EXPECT_TRUE(Placed::Instantiated());

    // The copy is marked during AddComponent, before any frame runs; the object itself is gone
    // after the next frame.
    auto& late = GameObject::Create("late").AddComponent<Placed>();
    EXPECT_TRUE(late.destroying());
    Frames(1);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Placed::Instance(), one);

    Load("Other");
    EXPECT_EQ(Placed::Instance(), one) << "a found instance marked to survive";
}

TEST_F(SingletonTest, ExtraCopiesFoundByTheFirstReadAreDestroyedAtOnce) {
    E().GetScenes().LoadScene("ReadWhileBuilding");
    Frames(1);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Placed::Instance()->GetGameObject().Name(), "first");
}

TEST_F(SingletonTest, CreatedFromItsResourceUnderItsTypeNameAndAgainAfterItDies) {
    E().GetScenes().CreateEmptyScene("Test");
    Created* c = Created::Instance();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetGameObject().Name(), TypeNameOf<Created>());
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(Created::Instance(), c);
    Load("Other"); // not marked to survive
    EXPECT_FALSE(Created::Instantiated());
    Created* again = Created::Instance();
    ASSERT_NE(again, nullptr);
    // Init() ran again because the second instance is a new object.
    EXPECT_EQ(inits, 2);
}

TEST_F(SingletonTest, WithoutAttributeOrResourceThereIsNothingEveryTime) {
    E().GetScenes().CreateEmptyScene("Test");
    // The second pass shows that a failed lookup leaves nothing behind that changes the next one.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Unnamed::Instance(), nullptr);
        EXPECT_FALSE(Unnamed::Instantiated());
        EXPECT_EQ(Placed::Instance(), nullptr) << "an empty resource name is never created";
        EXPECT_FALSE(Placed::Instantiated());
    }
    // Once an object exists it is found, even without an attribute and after earlier null results.
    auto& u = GameObject::Create("u").AddComponent<Unnamed>();
    EXPECT_EQ(Unnamed::Instance(), &u);
}

TEST_F(SingletonTest, StateDoesNotLeakIntoTheNextEngine) {
    E().GetScenes().CreateEmptyScene("Test");
    ASSERT_NE(Created::Instance(), nullptr);
    // The instance is still alive here, so the restart itself has to clear what the class
    // remembers.
    RestartEngine();
    EXPECT_FALSE(Created::Instantiated());
}

} // namespace
