// AI people wandering a waypoint area over the navigation mesh.
#include "engine/core/Random.h"
#include "engine/nav/NavMeshObstacle.h"
#include "tests/kits/character/AiFixture.h"
#include <set>

using namespace character_test;
using namespace engine;

namespace {

TEST_F(AiTest, WalksFromWaypointToLinkedWaypointRoundAWallWithoutTurningBack) {
    // A ring of four waypoints; the wall stands across the straight line from A to B, so that
    // leg only exists as a path over the mesh.
    Slab("wall", {0, 1.5f, 0}, {1, 3, 8}, navareas::NotWalkable);
    kits::WaypointArea& area = Area({{-6, 0, 0}, {6, 0, 0}, {6, 0, 8}, {-6, 0, 8}});
    for (int i = 0; i < 4; ++i)
        area.Link(i, (i + 1) % 4);
    kits::AIController& ai = Person("walker", {-6, 0, 0});
    BuildNavMesh();
    ai.SetWaypointArea(&area);
    ASSERT_EQ(ai.CurrentWaypoint(), 0);

    Animator& body = *ai.GetComponent<Animator>();
    std::vector<int> reached{0};
    float fastest = 0;
    bool walkedThroughWall = false;
    RunUntil(60, [&] {
        const Vector3 p = Feet(ai);
        walkedThroughWall |= std::abs(p.x) < 0.5f + 0.2f && std::abs(p.z) < 4 + 0.2f;
        fastest = std::max(fastest, ai.Speed());
        for (int w = 0; w < 4; ++w)
            if (w != reached.back() && FlatDistance(p, area.Position(w)) < ai.arriveDistance + 0.2f)
                reached.push_back(w);
        return reached.size() >= 6;
    });
    ASSERT_GE(reached.size(), 6u) << "only reached " << reached.size() - 1 << " waypoints";
    EXPECT_EQ(State(ai), kits::pedestrian::kWander);
    EXPECT_FALSE(walkedThroughWall);
    for (size_t i = 1; i < reached.size(); ++i) {
        EXPECT_TRUE(area.AreLinked(reached[i - 1], reached[i])) << reached[i - 1] << " -> " << reached[i];
        if (i >= 2) {
            EXPECT_NE(reached[i], reached[i - 2]) << "turned back at " << reached[i - 1];
        }
    }
    // A stroll, and the body's locomotion is told so.
    EXPECT_NEAR(fastest, ai.walkSpeed, 0.25f);
    EXPECT_GT(body.GetFloat(kits::anim::kSpeed), ai.walkSpeed * 0.5f);
    EXPECT_TRUE(body.GetCurrentAnimatorStateInfo(0).IsName(kits::anim::kLocomotion));
}

TEST_F(AiTest, TheWayOnFromAWaypointNeverLeadsBackUnlessItIsADeadEnd) {
    // 0 - 1 - 2 in a line, 1 - 3 a branch, 4 alone.
    kits::WaypointArea& area = Area({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {5, 0, 5}, {20, 0, 20}});
    area.Link(0, 1);
    area.Link(1, 2);
    area.Link(1, 3);
    auto& logged = CaptureLog();
    EXPECT_FALSE(area.Link(2, 2));
    EXPECT_FALSE(area.Link(2, 9));
    EXPECT_EQ(logged.size(), 2u);
    area.Link(0, 1); // again: still one link each way
    EXPECT_EQ(area.LinkCount(0), 1);

    struct Case {
        int current, previous;
        std::set<int> ways;
    };
    const Case cases[] = {
        {1, 0, {2, 3}},                    // on from the middle, never back to 0
        {1, -1, {0, 2, 3}},                // no way behind it: any
        {2, 1, {1}},                       // a dead end turns it round
        {0, 1, {1}},        {4, -1, {-1}}, // no links
        {9, -1, {-1}},                     // no such waypoint
    };
    Random& random = Random::Shared();
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int draw = 0; draw < 60; ++draw)
            seen.insert(area.NextWaypoint(c.current, c.previous, random));
        EXPECT_EQ(seen, c.ways) << "from " << c.current << " after " << c.previous;
    }
    EXPECT_EQ(area.Nearest({9, 0, 1}), 2);
    std::vector<int> route;
    ASSERT_TRUE(area.FindRoute(0, 3, route));
    EXPECT_EQ(route, (std::vector<int>{0, 1, 3}));
}

TEST_F(AiTest, APersonWithNoWayToGoStandsQuietlyAndSetsOffOnceItHasOne) {
    kits::AIController& ai = Person("idler", {0, 0, 0});
    BuildNavMesh();
    auto& logged = CaptureLog();
    Seconds(3);
    EXPECT_EQ(State(ai), kits::pedestrian::kWander);
    EXPECT_LT(ai.Speed(), 0.05f);
    EXPECT_TRUE(logged.empty()) << logged.front();

    // A single waypoint with no links: it walks there and stays.
    kits::WaypointArea& lone = Area({{4, 0, 3}});
    ai.SetWaypointArea(&lone);
    Seconds(6);
    EXPECT_LT(FlatDistance(Feet(ai), {4, 0, 3}), ai.arriveDistance + 0.1f);
    EXPECT_TRUE(logged.empty()) << logged.front();
}

} // namespace

namespace {

TEST_F(AiTest, AWalkBlockedInANarrowPassageIsGivenUpAndTheWalkerTurnsBack) {
    // A passage 2.2 m wide along z, and someone standing in the middle of it who will not move.
    Slab("westWall", {-1.6f, 1.5f, 10}, {1, 3, 24}, navareas::NotWalkable);
    Slab("eastWall", {1.6f, 1.5f, 10}, {1, 3, 24}, navareas::NotWalkable);
    auto& stander = GameObject::Create("stander");
    stander.GetTransform().SetPosition({0, 0, 12});
    auto& obstacle = stander.AddComponent<NavMeshObstacle>();
    obstacle.radius = 0.45f;
    kits::WaypointArea& area = Area({{0, 0, 2}, {0, 0, 8}, {0, 0, 18}});
    area.Link(0, 1);
    area.Link(1, 2);
    kits::AIController& ai = Person("walker", {0, 0, 2});
    BuildNavMesh();
    ai.SetWaypointArea(&area);
    ai.stallSeconds = 1;
    ASSERT_TRUE(RunUntil(20, [&] { return ai.CurrentWaypoint() == 2; }));
    float furthest = 0;
    const bool turned = RunUntil(20, [&] {
        furthest = std::max(furthest, Feet(ai).z);
        return ai.CurrentWaypoint() == 1 && ai.PreviousWaypoint() == 2;
    });
    EXPECT_TRUE(turned) << "still pressing on at z " << Feet(ai).z;
    EXPECT_LT(furthest, 12 - 0.45f - 0.3f) << "walked through the one standing in the way";
    ASSERT_TRUE(RunUntil(10, [&] { return FlatDistance(Feet(ai), area.Position(1)) < 1; }));
}

} // namespace
