/*
 * Checks which colliders physics queries report, how far capsule casts travel and how a capsule is
 * pushed clear of solid shapes. The fixture rebuilds the same row of boxes along z for each test,
 * and the tests query it through World(). Tables of cases pair a filter or volume with the
 * expected outcome, so one loop puts several query kinds through the same rules. The push-out test
 * adds its own walls, roof and ball well away from the row, so the two groups do not disturb each
 * other.
 */
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include <algorithm>
#include <set>

using namespace physics_test;

namespace {

// Along +z from the origin: a trigger, a car of two parts, a person and a wall.
class QueryFilterTest : public PhysicsTest {
protected:
    GameObject* car = nullptr;
    Collider* door = nullptr;
    Collider* trigger = nullptr;
    void SetUp() override {
        PhysicsTest::SetUp();
        // Sizes are full extents: 1 high and centred at -0.5 puts the ground's top at y = 0, which
        // the distances and pushes below rely on.
        Box("ground", {0, -0.5f, 0}, {100, 1, 100}, testlayers::Obstacle);
        trigger = Box("trigger", {0, 1, 3}, {3, 3, 0.5f}, layers::Default, true).GetComponent<Collider>();
        car = &GameObject::Create("car");
        car->GetTransform().SetPosition({0, 1, 7});
        // The body sits on the parent, so door and cabin both count as parts of it and one
        // ignoreBody drops the two together. Kinematic keeps gravity from moving the car.
        car->AddComponent<Rigidbody>().SetKinematic(true);
        auto& doorObject = GameObject::Create("door", *car);
        // Local to the car at z = 7, so the door is centred at z = 6 and the cabin at z = 8. The
        // near faces along the row are then 2.75, 5.9, 7.5, 10.75 and 14.75.
        doorObject.GetTransform().SetLocalPosition({0, 0, -1});
        door = &doorObject.AddComponent<BoxCollider>(Vector3(3, 3, 0.2f));
        auto& cabin = GameObject::Create("cabin", *car);
        cabin.GetTransform().SetLocalPosition({0, 0, 1});
        cabin.AddComponent<BoxCollider>(Vector3(3, 3, 1));
        Box("person", {0, 1, 11}, {3, 3, 0.5f}, testlayers::Enemy);
        Box("wall", {0, 1, 15}, {3, 3, 0.5f}, testlayers::Obstacle);
    }
    // A hit converts to false when nothing was struck; "none" lets a miss be compared like any
    // other expected name.
    static std::string Name(const RaycastHit& h) { return h ? h.GetGameObject()->Name() : "none"; }
};

TEST_F(QueryFilterTest, EveryQueryKindFollowsTheLayerTriggerAndIgnoreRules) {
    using Q = QueryTriggerInteraction;
    const int enemy = 1 << testlayers::Enemy, obstacle = 1 << testlayers::Obstacle;
    const Rigidbody* body = car->GetComponent<Rigidbody>();
    struct Case {
        QueryFilter filter;
        const char* first;
        std::set<std::string> all; // what an overlap covering the whole line finds
    };
    // The ground is listed only under the overlap results: the casts run at y = 1 and the lowest
    // of them, the capsule, reaches down to y = 0.4.
    const Case cases[] = {
        {{}, "trigger", {"trigger", "door", "cabin", "person", "wall", "ground"}},
        {{.triggers = Q::Ignore}, "door", {"door", "cabin", "person", "wall", "ground"}},
        {{.triggers = Q::Ignore, .ignoreBody = body}, "person", {"person", "wall", "ground"}},
        {{.triggers = Q::Ignore, .ignoreCollider = door}, "cabin", {"cabin", "person", "wall", "ground"}},
        {{.triggers = Q::Collide, .ignoreCollider = trigger},
         "door",
         {"door", "cabin", "person", "wall", "ground"}},
        {{.layerMask = enemy | obstacle}, "person", {"person", "wall", "ground"}},
        {{.layerMask = obstacle, .triggers = Q::Collide}, "wall", {"wall", "ground"}},
        {{.layerMask = LayerMask::Nothing, .triggers = Q::Collide}, "none", {}},
    };
    const Vector3 dir(0, 0, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        RaycastHit ray, sphere, box, capsule;
        World().Raycast(Ray({0, 1, 0}, dir), ray, 30, c.filter);
        World().SphereCast(Ray({0, 1, 0}, dir), 0.3f, sphere, 30, c.filter);
        World().BoxCast({{0, 1, 0}, {0.3f, 0.3f, 0.3f}}, dir, box, 30, c.filter);
        World().CapsuleCast({{0, 0.7f, 0}, {0, 1.3f, 0}, 0.3f}, dir, capsule, 30, c.filter);
        EXPECT_EQ(Name(ray), c.first);
        EXPECT_EQ(Name(sphere), c.first);
        EXPECT_EQ(Name(box), c.first);
        EXPECT_EQ(Name(capsule), c.first);

        std::vector<Ref<Collider>> found;
        // A radius of 1.2 around y = 1 dips 0.2 into the ground, and the caps stretch the volume
        // from z = -1.2 to 17.2, past the wall.
        World().OverlapCapsule({{0, 1, 0}, {0, 1, 16}, 1.2f}, found, c.filter);
        // A set, so the order in which the overlap lists its colliders does not matter.
        std::set<std::string> names;
        for (auto& f : found)
            names.insert(f->GetGameObject().Name());
        EXPECT_EQ(names, c.all);
        // The yes-or-no check has to agree with the list for the same volume, including the empty
        // mask, where both find nothing.
        EXPECT_EQ(World().CheckCapsule({{0, 1, 0}, {0, 1, 16}, 1.2f}, c.filter), !c.all.empty());
    }

    // Triggers by default follow the world's setting.
    World().queriesHitTriggers = false;
    RaycastHit hit;
    World().Raycast(Ray({0, 1, 0}, dir), hit);
    EXPECT_EQ(Name(hit), "door");
    // The small sphere touches the trigger alone, so the answer depends purely on the trigger
    // rule; an explicit Collide overrides the world's setting.
    EXPECT_FALSE(World().CheckSphere({0, 1, 3}, 0.1f));
    EXPECT_TRUE(World().CheckSphere({0, 1, 3}, 0.1f, {.triggers = Q::Collide}));
}

TEST_F(QueryFilterTest, CapsuleCastsMeasureFromTheSurfaceAndStartInsideAtZero) {
    struct Case {
        CapsuleVolume capsule;
        Vector3 direction;
        float distance; // negative: no hit
        Vector3 normal;
    };
    // Distances run from the capsule's leading surface, not its axis: 10.75 - (9.2 + 0.5) = 1.05
    // for the person, 4 - 0.3 = 3.7 for the fall and 14.75 - (14 + 0.5) = 0.25 for the far cap.
    const Case cases[] = {
        // Standing upright, 0.5 thick, towards the person's face at z = 10.75.
        {{{0, 0.6f, 9.2f}, {0, 1.4f, 9.2f}, 0.5f}, {0, 0, 1}, 1.05f, {0, 0, -1}},
        // Lying along x, falling onto the ground.
        {{{-1, 4, 20}, {1, 4, 20}, 0.3f}, {0, -1, 0}, 3.7f, {0, 1, 0}},
        // Off to the side, nothing in the way.
        {{{30, 1, 0}, {30, 1, 2}, 0.5f}, {0, 0, 1}, -1, {}},
        // Lying along the sweep: its far cap leads.
        {{{0, 1, 13}, {0, 1, 14}, 0.5f}, {0, 0, 1}, 0.25f, {0, 0, -1}},
        // Already in the wall.
        {{{0, 1, 14.5f}, {0, 1, 15.5f}, 0.5f}, {0, 0, 1}, 0, {}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool got = World().CapsuleCast(c.capsule, c.direction, hit, 10,
                                             {.triggers = QueryTriggerInteraction::Ignore});
        // Zero counts as a hit here, since a cast that starts in overlap reports one at distance
        // 0.
        ASSERT_EQ(got, c.distance >= 0) << c.capsule.point0.z;
        if (!got) continue;
        EXPECT_NEAR(hit.distance, c.distance, 0.02f);
        // The overlapping case lists no normal, so there is nothing to compare at distance 0.
        if (c.distance > 0) {
            EXPECT_NEAR(glm::dot(hit.normal, c.normal), 1, 1e-3f);
        }
    }
    RaycastHit hit;
    // The row lies straight ahead, so this miss comes from the zero radius and not from a lack of
    // targets.
    EXPECT_FALSE(World().CapsuleCast({{0, 1, 0}, {0, 1, 1}, 0}, {0, 0, 1}, hit));    // no thickness
    EXPECT_FALSE(World().CapsuleCast({{0, 1, 0}, {0, 1, 1}, 0.5f}, {0, 0, 0}, hit)); // no direction
}

TEST_F(QueryFilterTest, PushOutFreesACapsuleFromFloorsWallsCornersAndMeshes) {
    Box("wallX", {40, 2, 0}, {1, 4, 20}, testlayers::Obstacle);  // face at x = 39.5
    Box("wallZ", {30, 2, 10}, {20, 4, 1}, testlayers::Obstacle); // face at z = 9.5
    auto quad = std::make_shared<CollisionMesh>();
    quad->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    // Both triangles are wound so that their cross product points up, the side the capsule is
    // pushed to. Scaled by 4, the quad covers 8 by 8 at y = 5.
    quad->indices = {0, 2, 1, 0, 3, 2};
    auto& ramp = GameObject::Create("roof");
    ramp.GetTransform().SetPosition({-30, 5, -30});
    ramp.GetTransform().SetLocalScale({4, 1, 4});
    ramp.AddComponent<MeshCollider>(quad);
    auto& crate = Ball("crate", {-30, 0.5f, 30}, 0.5f); // dynamic: the solver's to push
    crate.GetComponent<Rigidbody>()->SetUseGravity(false);
    Steps(1);

    // Builds a capsule 1.8 tall whose lowest point is foot. With r = 0.4 the cap centres lie 0.4
    // and 1.4 above it.
    const auto Upright = [](Vector3 foot, float r = 0.4f) {
        return CapsuleVolume{foot + Vector3(0, r, 0), foot + Vector3(0, 1.8f - r, 0), r};
    };
    struct Case {
        const char* what;
        CapsuleVolume capsule;
        Vector3 push; // expected, to within a centimetre
    };
    // Each push is the depth of penetration. In the corner the side reaches x = 39.2 + 0.4 = 39.6
    // and z = 9.3 + 0.4 = 9.7, so it must go back 0.1 and 0.2 to the faces at 39.5 and 9.5.
    const Case cases[] = {
        {"sunk in the floor", Upright({20, -0.2f, -20}), {0, 0.2f, 0}},
        {"into a wall", Upright({39.3f, 0.5f, 0}), {-0.2f, 0, 0}},
        {"in a corner", Upright({39.2f, 0.5f, 9.3f}), {-0.1f, 0, -0.2f}},
        {"through a mesh roof", Upright({-30, 4.9f, -30}), {0, 0.1f, 0}},
        {"clear", Upright({20, 0.05f, -20}), {0, 0, 0}},
        {"in a trigger", Upright({0, 0.1f, 3}), {0, 0, 0}},
        {"in a dynamic body", Upright({-30, 0.1f, 30}), {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Starts non-zero so that the cases without overlap prove the call writes a zero push even
        // when it returns false.
        Vector3 push(1);
        const bool overlapped = World().ComputeCapsulePushOut(c.capsule, push);
        EXPECT_EQ(overlapped, glm::length(c.push) > 0) << c.what;
        EXPECT_NEAR(glm::length(push - c.push), 0, 0.01f)
            << c.what << " pushed " << push.x << "," << push.y << "," << push.z;
        // Applying the push once must be enough: the moved capsule may not overlap anything that
        // would push it again.
        CapsuleVolume after = c.capsule;
        after.point0 += push;
        after.point1 += push;
        EXPECT_FALSE(World().ComputeCapsulePushOut(after, push)) << c.what;
    }
    // The caster's own body is passed through.
    Vector3 push;
    // Without the filter the capsule, reaching from z = 5.8 to 6.6, does touch the door at 5.9 to
    // 6.1. That shows the false below is owed to ignoreBody.
    EXPECT_TRUE(World().ComputeCapsulePushOut(Upright({0, 0.1f, 6.2f}), push));
    EXPECT_FALSE(World().ComputeCapsulePushOut(
        Upright({0, 0.1f, 6.2f}), push,
        {.layerMask = LayerMask::GetMask({"Default"}), .ignoreBody = car->GetComponent<Rigidbody>()}));
}

} // namespace
