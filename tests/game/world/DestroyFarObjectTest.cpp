#include "game/world/DestroyFarObject.h"
#include "engine/core/Time.h"
#include "game/core/FarObjectRecycler.h"
#include "tests/game/world/WorldTest.h"

using namespace engine;
using game::DestroyFarObject;

namespace {

// A population of one kind: it takes back whatever is not tagged "Police", as the traffic and
// pedestrian pools do, and counts what it took.
class Pool : public game::FarObjectRecycler {
public:
    Ref<Transform> player;
    int recycled = 0;
    Transform* Player() const override { return player.Get(); }
    bool Recycle(GameObject& far) override {
        if (far.CompareTag("Police")) return false;
        ++recycled;
        far.SetActive(false);
        return true;
    }
};

class DestroyFarObjectTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        pool = &GameObject::Create("Population").AddComponent<Pool>();
        pool->player = &GameObject::Create("Player").GetTransform();
    }
    // A pedestrian in a car-sized root, its body a box; the first check falls checkCD after its
    // first frame.
    DestroyFarObject& Pedestrian(Vector3 at, const char* tag = "Untagged") {
        GameObject& root = GameObject::Create("Root");
        GameObject& body = Box("Pedestrian", at, &root.GetTransform());
        body.SetTag(tag);
        auto& far = body.AddComponent<DestroyFarObject>();
        far.myRoot = &root;
        far.myBody = body.GetComponent<MeshRenderer>();
        return far;
    }
    void LookAway() { Eye().SetEulerAngles({0, 180, 0}); }

    Pool* pool = nullptr;
};

TEST_F(DestroyFarObjectTest, OnlyWhatIsFarAndUnseenGoesAndOnlyPoolsTakeItBack) {
    // The camera looks along +z from the player, so whatever lies at -z is out of view.
    struct Case {
        const char* what;
        Vector3 at;
        const char* tag;
        bool destroyed, active; // after three seconds of checks
    };
    const Case cases[] = {
        {"far but on screen", {0, 0, 151}, "Untagged", false, true},
        {"far, on screen, police", {3, 0, 151}, "Police", false, true},
        {"unseen but near", {0, 0, -149}, "Untagged", false, true},
        {"far and unseen", {0, 0, -151}, "Untagged", false, false},
        {"far and unseen to the side", {-151, 0, 0}, "Untagged", false, false},
        {"far and unseen police", {3, 0, -151}, "Police", true, false},
    };
    std::vector<Ref<GameObject>> roots, bodies;
    for (const Case& c : cases) {
        DestroyFarObject& far = Pedestrian(c.at, c.tag);
        roots.emplace_back(far.myRoot);
        bodies.emplace_back(&far.GetGameObject());
    }
    E().RunFor(3);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(!roots[i], cases[i].destroyed) << cases[i].what;
        if (bodies[i]) {
            EXPECT_EQ(bodies[i]->ActiveSelf(), cases[i].active) << cases[i].what;
        }
    }
    EXPECT_EQ(pool->recycled, 2);

    // Without a player there is nothing to measure from, and nothing goes.
    pool->player = nullptr;
    Ref<GameObject> stray = &Pedestrian({0, 0, -400}).GetGameObject();
    E().RunFor(3);
    ASSERT_TRUE(stray);
    EXPECT_TRUE(stray->ActiveSelf());
}

TEST_F(DestroyFarObjectTest, OutOfViewItGoesAtTheNextCheckNotBeforeAndNoLaterThanCheckCD) {
    DestroyFarObject& far = Pedestrian({0, 0, 151});
    GameObject& body = far.GetGameObject();
    E().RunFor(4.5);
    ASSERT_TRUE(body.ActiveSelf()) << "seen, it stays through every check";
    // Just after a check, so the camera turns at the start of a whole interval.
    int guard = 0;
    do
        Frames(1);
    while (far.checkTimer != far.checkCD && ++guard < 120);
    ASSERT_LT(guard, 120) << "the timer never came round";
    LookAway();
    const double turned = Time::Now();
    while (body.ActiveSelf() && Time::Now() - turned < 3)
        Frames(1);
    const double gone = Time::Now() - turned;
    EXPECT_EQ(pool->recycled, 1);
    EXPECT_GT(gone, far.checkCD - 0.1) << "nothing happens between checks";
    EXPECT_LE(gone, far.checkCD + 2.0 / 60) << "the next check finds it out of view";

    // Reused by the pool, it is looked at on the same beat again.
    body.GetTransform().SetPosition({0, 0, 10});
    body.SetActive(true);
    E().RunFor(2);
    EXPECT_TRUE(body.ActiveSelf()) << "near again, it stays";
}

} // namespace
