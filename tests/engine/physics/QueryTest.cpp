/*
 * Covers the scene queries one kind at a time: rays, sphere and box casts, overlaps, closest
 * points and mesh colliders. The fixture lines up targets along z at known distances, and each
 * test aims a query down that line or adds objects of its own, then compares names and distances.
 * Queries read the positions the physics world last took over, so a moved transform shows up only
 * after a step or with autoSyncTransforms on. Rays and swept shapes differ when they start inside
 * a collider: a ray passes over it, while a sweep reports it at distance 0.
 */
#include "engine/core/Log.h"
#include "engine/physics/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include <cmath>

using namespace physics_test;

namespace {

class QueryTest : public PhysicsTest {
protected:
    GameObject* car = nullptr;
    void SetUp() override {
        PhysicsTest::SetUp();
        Box("ground", {0, -0.5f, 0}, {100, 1, 100});
        // A solid box that the default ray mask leaves out; a mask of Everything still finds it.
        Box("ignored", {0, 1, 3}, {2, 2, 1}, layers::IgnoreRaycast);
        Box("trigger", {0, 1, 5}, {4, 4, 1}, layers::Default, true);
        Box("wall", {0, 1, 10}, {10, 10, 1}, testlayers::Obstacle);
        car = &GameObject::Create("car");
        car->GetTransform().SetPosition({0, 1, 20});
        car->AddComponent<Rigidbody>().SetKinematic(true);
        // The door and cabin hang from the car's body at z = 20, which puts their centres at z =
        // 19 and z = 21.
        auto& door = GameObject::Create("door", *car);
        door.GetTransform().SetLocalPosition({0, 0, -1});
        door.AddComponent<BoxCollider>(Vector3(2, 2, 0.2f));
        auto& cabin = GameObject::Create("cabin", *car);
        cabin.GetTransform().SetLocalPosition({0, 0, 1});
        cabin.AddComponent<BoxCollider>(Vector3(2, 2, 2));
    }
};

TEST_F(QueryTest, RaycastHonoursMasksTriggersAndDistance) {
    using Q = QueryTriggerInteraction;
    const int everything = LayerMask::Everything;
    const int obstacle = LayerMask::GetMask({"Obstacle"});
    const int byDefault = LayerMask::DefaultRaycastLayers;
    struct Case {
        int mask;
        Q triggers;
        float maxDistance;
        const char* expected; // nullptr: no hit
        float distance;
    };
    // Each row changes what the ray passes through. The Default mask skips the wall and goes on to
    // the door at 20 - 1 - 0.1 = 18.9; a limit of 9 stops short of the wall at 9.5, and a negative
    // limit hits nothing.
    const Case cases[] = {
        {byDefault, Q::UseGlobal, kInfinity, "trigger", 4.5f},
        {byDefault, Q::Ignore, kInfinity, "wall", 9.5f},
        {everything, Q::Collide, kInfinity, "ignored", 2.5f},
        {obstacle, Q::Collide, kInfinity, "wall", 9.5f},
        {LayerMask::GetMask({"Default"}), Q::Ignore, kInfinity, "door", 18.9f},
        {byDefault, Q::Ignore, 9.0f, nullptr, 0},
        {byDefault, Q::Ignore, -1.0f, nullptr, 0},
        {LayerMask::Nothing, Q::Collide, kInfinity, nullptr, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool got = World().Raycast(Ray({0, 1, 0}, {0, 0, 1}), hit, c.maxDistance, {c.mask, c.triggers});
        // An assert rather than an expect, because the lines below read an object from the hit.
        ASSERT_EQ(got, c.expected != nullptr) << (c.expected ? c.expected : "none");
        if (!got) continue;
        EXPECT_EQ(hit.GetGameObject()->Name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The ray leaves z = 0 along +z, so the hit's z equals the distance, and the normal faces
        // back towards the start.
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    }

    // With no filter given the ray follows the world's setting, so the trigger at 4.5 now lets it
    // through to the wall.
    World().queriesHitTriggers = false;
    RaycastHit hit;
    ASSERT_TRUE(World().Raycast(Ray({0, 1, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.GetGameObject()->Name(), "wall");

    // A part of a body reports its own object and the body's.
    ASSERT_TRUE(World().Raycast(Ray({0, 1, 15}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.GetGameObject()->Name(), "door");
    // The collider's object and the body's object differ for a child part; RootObject gives the
    // one carrying the body.
    EXPECT_EQ(hit.RootObject(), car);
    EXPECT_EQ(hit.rigidbody.Get(), car->GetComponent<Rigidbody>());
    // A zero direction gives no hit, although the wall stands in front of the start.
    EXPECT_FALSE(World().Raycast(Ray({0, 1, 0}, {0, 0, 0}), hit)); // no direction
}

TEST_F(QueryTest, RaycastAllListsEachColliderOnceNearestFirstAndSkipsTheOneItStartsIn) {
    std::vector<RaycastHit> hits;
    World().RaycastAll(Ray({0, 1, 0}, {0, 0, 1}), hits, 30,
                       {LayerMask::Everything, QueryTriggerInteraction::Collide});
    std::vector<std::string> names;
    for (const auto& h : hits)
        names.push_back(h.GetGameObject()->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"ignored", "trigger", "wall", "door", "cabin"}));

    // The ray starts at the centre of "ignored", which is therefore missing, and the trigger is
    // 4.5 - 3 = 1.5 away. Reusing hits also shows that the call replaces the old list, whose first
    // entry was "ignored".
    World().RaycastAll(Ray({0, 1, 3}, {0, 0, 1}), hits, 30,
                       {LayerMask::Everything, QueryTriggerInteraction::Collide});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].GetGameObject()->Name(), "trigger");
    EXPECT_NEAR(hits[0].distance, 1.5f, 1e-3f);
}

TEST_F(QueryTest, MovesReachQueriesAtTheNextStepOrOnSync) {
    Steps(1);
    GameObject* wall = GameObject::Find("wall");
    wall->GetTransform().SetPosition({0, 1, 30});
    // Restricted to the wall's layer so that the trigger and the car cannot be hit in its place.
    const int mask = LayerMask::GetMask({"Obstacle"});
    RaycastHit hit;
    ASSERT_TRUE(World().Raycast(Ray({0, 1, 0}, {0, 0, 1}), hit, kInfinity, {mask}));
    // The transform already says z = 30, but the query still meets the wall where it was: 10 - 0.5
    // = 9.5.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    Steps(1);
    ASSERT_TRUE(World().Raycast(Ray({0, 1, 0}, {0, 0, 1}), hit, kInfinity, {mask}));
    EXPECT_NEAR(hit.distance, 29.5f, 1e-3f);

    // From here the query itself takes over the move, with no step in between: 12 - 0.5 = 11.5.
    World().autoSyncTransforms = true;
    wall->GetTransform().SetPosition({0, 1, 12});
    ASSERT_TRUE(World().Raycast(Ray({0, 1, 0}, {0, 0, 1}), hit, kInfinity, {mask}));
    EXPECT_NEAR(hit.distance, 11.5f, 1e-3f);
}

TEST_F(QueryTest, SphereProbeFindsGroundBelowIncludingGroundItAlreadyTouches) {
    struct Case {
        float pivotY, maxDistance;
        bool hit;
        float distance;
    };
    // The sweep's length is the height of the pivot above the ground at y = 0, so 3 is reached
    // without a limit but not with a limit of 2. A zero-length sweep can only report what it
    // already touches.
    const Case cases[] = {
        {-0.01f, kInfinity, true, 0.0f}, // standing: the probe already overlaps the ground
        {3.0f, kInfinity, true, 3.0f},
        {3.0f, 2.0f, false, 0},
        {0.5f, 0.0f, false, 0}, // no sweep and nothing touching
    };
    const int mask = LayerMask::GetMask({"Default"});
    for (const Case& c : cases) {
        // Off to the side of the row but still on the ground, which ends at 50. The sphere's
        // centre is one radius above the pivot, so its lowest point is the pivot itself.
        const Vector3 pivot(30, c.pivotY, 30);
        RaycastHit hit;
        const bool got = World().SphereCast(Ray(pivot + Vector3(0, 0.22f, 0), {0, -1, 0}), 0.22f, hit,
                                            c.maxDistance, {mask, QueryTriggerInteraction::Ignore});
        ASSERT_EQ(got, c.hit) << c.pivotY;
        if (!got) continue;
        EXPECT_EQ(hit.GetGameObject()->Name(), "ground");
        EXPECT_NEAR(hit.distance, c.distance, 0.05f);
        EXPECT_NEAR(hit.point.y, 0.0f, 0.05f);
        // The contact lies straight below the pivot, at a distance equal to its height. The clamp
        // covers the pivot sunk to -0.01, where the distance is taken as zero within the
        // tolerance.
        EXPECT_NEAR(glm::length(hit.point - pivot), std::max(0.0f, c.pivotY), 0.05f);
    }
    RaycastHit hit;
    EXPECT_FALSE(World().SphereCast(Ray({200, 5, 0}, {0, -1, 0}), 0.22f, hit)); // off the edge
}

TEST_F(QueryTest, BoxCastAllCollectsEveryTargetAlongTheSweep) {
    const int enemy = LayerMask::GetMask({"Enemy"});
    // The target at z = 10 is shifted to span x = 2 to 3, so only a box wide enough reaches it.
    // The one at z = 40 lies beyond the sweep of 20.
    for (float z : {0.0f, 5.0f, 10.0f, 15.0f, 40.0f})
        Box(("enemy" + std::to_string(int(z))).c_str(), {z == 10 ? 2.5f : 0.0f, 1, z}, {1, 1, 1},
            testlayers::Enemy);
    Box("aside", {50, 1, 5}, {1, 1, 1}, testlayers::Enemy);
    std::vector<RaycastHit> hits;
    // The second vector holds half extents: the box is 6 wide and its front starts at z = 0.5. The
    // enemy at 5 has its near face at 4.5, hence a distance of 4.
    World().BoxCastAll({{0, 1, 0}, {3, 1, 0.5f}}, {0, 0, 1}, hits, 20, {enemy});
    std::vector<std::string> names;
    for (const auto& h : hits)
        names.push_back(h.GetGameObject()->Name());
    // The wall on another layer blocks nothing; the start overlap comes first at distance 0.
    EXPECT_EQ(names, (std::vector<std::string>{"enemy0", "enemy5", "enemy10", "enemy15"}));
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_FLOAT_EQ(hits[0].distance, 0);
    EXPECT_NEAR(hits[1].distance, 4, 0.1f);
    EXPECT_NEAR(hits[2].distance, 9, 0.1f);
    EXPECT_NEAR(hits[3].distance, 14, 0.1f);

    RaycastHit first;
    // Starting at z = 2 the box spans 1.5 to 2.5, clear of enemy0 behind it, and has 4.5 - 2.5 = 2
    // to go.
    ASSERT_TRUE(World().BoxCast({{0, 1, 2}, {3, 1, 0.5f}}, {0, 0, 1}, first, 20, {enemy}));
    EXPECT_EQ(first.GetGameObject()->Name(), "enemy5");
    EXPECT_NEAR(first.distance, 2, 0.1f);
    // Turned a quarter the box is too narrow to reach the offset target, and longer along the sweep.
    World().BoxCastAll({{0, 1, 2}, {3, 1, 0.5f}, QuatFromEuler({0, 90, 0})}, {0, 0, 1}, hits, 20, {enemy});
    names.clear();
    for (const auto& h : hits)
        names.push_back(h.GetGameObject()->Name());
    // The turned box spans z = -1 to 5 and overlaps enemy0 and enemy5 from the start. Both lie at
    // distance 0, so their order is not relied on; sorting is by text, which puts enemy15 before
    // enemy5.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"enemy0", "enemy15", "enemy5"}));
}

TEST_F(QueryTest, OverlapSphereFindsTouchingCollidersWithOrWithoutTriggers) {
    struct Case {
        Vector3 center;
        float radius;
        QueryTriggerInteraction triggers;
        std::vector<std::string> expected;
    };
    // The centre is 2 away from both the trigger's back face at z = 5.5 and the wall's front at
    // 9.5, so a radius of 2.05 just reaches them. The ground, 2.5 below, stays out. The last row
    // shows that a sphere touching no face still counts when it lies inside.
    const Case cases[] = {
        {{0, 2.5f, 7.5f}, 2.05f, QueryTriggerInteraction::Collide, {"trigger", "wall"}},
        {{0, 2.5f, 7.5f}, 2.05f, QueryTriggerInteraction::Ignore, {"wall"}},
        {{0, 2.5f, 7.5f}, 1.0f, QueryTriggerInteraction::Collide, {}},
        {{0, 1, 5}, 0.1f, QueryTriggerInteraction::Collide, {"trigger"}}, // wholly inside
    };
    const int mask = LayerMask::GetMask({"Default", "Obstacle"});
    for (const Case& c : cases) {
        std::vector<Ref<Collider>> found;
        World().OverlapSphere(c.center, c.radius, found, {mask, c.triggers});
        std::vector<std::string> names;
        for (auto& r : found)
            names.push_back(r->GetGameObject().Name());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.expected) << c.radius;
    }
    // The same query through the static Physics calls. The sphere reaches z = 20.5 and so enters
    // the cabin, whose front is at z = 20.
    EXPECT_TRUE(Physics::CheckSphere({0, 1, 20}, 0.5f));
    EXPECT_FALSE(Physics::CheckSphere({0, 1, 20}, 0.5f, {LayerMask::GetMask({"Enemy"})}));
}

TEST_F(QueryTest, ShapesGiveBoundsAndClosestPoints) {
    auto& g = GameObject::Create("shapes");
    g.GetTransform().SetPosition({10, 0, 0});
    g.GetTransform().SetEulerAngles({0, 90, 0});
    g.GetTransform().SetLocalScale({2, 2, 2});
    // Doubled by the scale, the half extents become 1, 2 and 4 and the centre rises to y = 2. The
    // quarter turn then swaps x and z.
    auto& box = g.AddComponent<BoxCollider>(Vector3(1, 2, 4), Vector3(0, 1, 0));
    auto& sphere = g.AddComponent<SphereCollider>(0.5f);
    // The last argument picks the axis, 2 being z. Scaled, the capsule has radius 1 and total
    // length 6, so it reaches 3 either way from x = 10.
    auto& capsule = g.AddComponent<CapsuleCollider>(0.5f, 3.0f, Vector3(0), 2);
    const Bounds b = box.GetBounds(); // turned a quarter: the long side lies along x
    EXPECT_NEAR(b.center.y, 2, 1e-4f);
    EXPECT_NEAR(b.extents.x, 4, 1e-4f);
    EXPECT_NEAR(b.extents.z, 1, 1e-4f);
    EXPECT_NEAR(b.extents.y, 2, 1e-4f);
    const Vector3 q = box.ClosestPoint({10, 2, 9});
    EXPECT_NEAR(q.z, 1, 1e-4f);
    // A point inside the box is its own closest point; it is not moved to the surface.
    EXPECT_NEAR(glm::length(box.ClosestPoint({10, 2, 0.5f}) - Vector3(10, 2, 0.5f)), 0, 1e-4f);
    EXPECT_NEAR(glm::length(sphere.ClosestPoint({20, 0, 0}) - Vector3(11, 0, 0)), 0, 1e-4f);
    EXPECT_NEAR(capsule.GetBounds().extents.x, 3, 1e-4f); // local z turned onto x, scaled
    EXPECT_NEAR(glm::length(capsule.ClosestPoint({10, 5, 0}) - Vector3(10, 1, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::length(Physics::ClosestPoint({20, 0, 0}, capsule) - Vector3(13, 0, 0)), 0, 1e-4f);
}

TEST_F(QueryTest, MeshCollidersHitTheirTrianglesAndBadMeshesAreLeftOut) {
    auto quad = std::make_shared<CollisionMesh>();
    quad->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    quad->indices = {0, 2, 1, 0, 3, 2};
    auto& roof = GameObject::Create("roof");
    roof.GetTransform().SetPosition({0, 20, 0});
    roof.GetTransform().SetLocalScale({3, 1, 3});
    roof.AddComponent<MeshCollider>(quad);
    RaycastHit hit;
    // Near the corner of the roof, which the scale widens to 3 each way. A hit there shows that
    // the scale reaches the triangles.
    ASSERT_TRUE(World().Raycast(Ray({2.5f, 30, 2.5f}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.GetGameObject()->Name(), "roof");
    EXPECT_NEAR(hit.distance, 10, 1e-3f);
    EXPECT_GE(hit.triangleIndex, 0);

    // Indexes 1 and 2 point past the single vertex, so no triangle can be built from them.
    auto broken = std::make_shared<CollisionMesh>();
    broken->vertices = {{0, 0, 0}};
    broken->indices = {0, 1, 2};
    // Opened before the collider is added, so that a message logged from then on is caught.
    LogCapture capture;
    auto& bad = GameObject::Create("bad");
    bad.AddComponent<MeshCollider>(broken);
    // A bad mesh in the scene must not disturb queries against the good one.
    ASSERT_TRUE(World().Raycast(Ray({0, 30, 0}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.GetGameObject()->Name(), "roof");
    EXPECT_TRUE(capture.Contains("no usable triangles"));
}

} // namespace
