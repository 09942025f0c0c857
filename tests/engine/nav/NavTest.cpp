/*
 * Builds navigation meshes from box colliders and checks point sampling, path finding, agents and
 * obstacles on them. Slabs must be placed before Build, or before a scene load finishes, because
 * the mesh is made from the colliders found then. Agents are placed next, given destinations and
 * moved by running frames, after which their transforms are compared with where they should be.
 * The queries go through the static NavMesh calls, which read the same world that Nav() builds.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/TestEngine.h"
#include <algorithm>

using namespace engine;
using testing_support::EngineTest;

namespace {

// The position is the middle of the box, so its top lies at center.y + size.y / 2: a slab 1 high
// centred at -0.5 has its top at 0.
GameObject& Slab(const char* name, Vector3 center, Vector3 size, int area) {
    auto& g = GameObject::Create(name);
    g.GetTransform().SetPosition(center);
    g.AddComponent<BoxCollider>(size).SetNavArea(area);
    return g;
}

// A 40 × 40 floor whose top is at y = 0, split by a wall along x = 0 from z = -10 to 10,
// and a closed pen around (15, 0, -15).
void BuildYard() {
    Slab("floor", {0, -0.5f, 0}, {40, 1, 40}, navareas::Walkable);
    // 1 thick, so its faces are at x = -0.5 and 0.5.
    Slab("wall", {0, 1.5f, 0}, {1, 3, 20}, navareas::NotWalkable);
    // Each pen wall is 7 long and the walls overlap at the corners, leaving no gap. They enclose 5
    // × 5 and their outer faces lie 3.5 from the pen's middle.
    Slab("penN", {15, 1.5f, -12}, {7, 3, 1}, navareas::None);
    Slab("penS", {15, 1.5f, -18}, {7, 3, 1}, navareas::None);
    Slab("penE", {18, 1.5f, -15}, {1, 3, 7}, navareas::None);
    Slab("penW", {12, 1.5f, -15}, {1, 3, 7}, navareas::None);
}

class NavTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        E().GetScenes().CreateEmptyScene("Test");
    }
    NavigationWorld& Nav() { return NavigationWorld::Get(); }
    // The position is set before the component is added, because the agent looks for its place on
    // the mesh as it is added: the tests ask IsOnNavMesh without running a frame in between.
    NavMeshAgent& Agent(const char* name, Vector3 at) {
        auto& g = GameObject::Create(name);
        g.GetTransform().SetPosition(at);
        return g.AddComponent<NavMeshAgent>();
    }
    // Counts 60 frames to the second, cutting off any part of a frame.
    void Seconds(float s) { Frames(int(s * 60)); }
};

TEST_F(NavTest, SamplesTheNearestPointAndPathsAroundAWall) {
    BuildYard();
    ASSERT_TRUE(Nav().Build());
    EXPECT_GT(Nav().TileCount(), 0);

    struct Sample {
        Vector3 at;
        float maxDistance;
        bool found;
    };
    const Sample samples[] = {
        {{-5, 3, 0}, 4, true},
        {{-5, 3, 0}, 2, false}, // the floor is 3 below
        {{100, 0, 100}, 5, false},
        {{0, 1, 0}, 4, true}, // inside the wall: pushed off it
    };
    for (const Sample& s : samples) {
        NavMeshHit hit;
        ASSERT_EQ(NavMesh::SamplePosition(s.at, hit, s.maxDistance, NavMesh::AllAreas), s.found) << s.at.x;
        if (!s.found) continue;
        EXPECT_NEAR(hit.position.y, 0, 0.25f);
        EXPECT_LE(hit.distance, s.maxDistance);
        // The mask holds the area as a bit, not as its index.
        EXPECT_EQ(hit.mask, 1 << navareas::Walkable);
    }
    NavMeshHit beside;
    // The point is in the middle of the wall, whose ends are 10 away, so the nearest mesh lies to
    // either side in x.
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, beside, 4, NavMesh::AllAreas));
    EXPECT_GE(std::abs(beside.position.x), 0.5f + 0.3f); // off the wall by about the agent radius

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Start, end and at least one turn at the wall's end.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().x, -5, 0.1f);
    EXPECT_NEAR(path.corners.back().x, 5, 0.1f);
    // Takes the corner farthest from z = 0, whichever its sign, since going round either end of
    // the wall is equally long.
    const float around = std::max_element(path.corners.begin(), path.corners.end(), [](auto& a, auto& b) {
                             return std::abs(a.z) < std::abs(b.z);
                         })->z;
    EXPECT_GE(std::abs(around), 10.0f);
    // Going by (0, 0, 10) costs 2 × √(5² + 10²) ≈ 22.4, against 10 straight through.
    EXPECT_GT(path.Length(), 20.0f);

    // Into the closed pen: as near as the mesh allows, marked partial.
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {15, 0, -15}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    // The walls' outer faces are 3.5 from the pen's middle, so a path that ends outside stays
    // beyond 2.5.
    EXPECT_GT(glm::length(path.corners.back() - Vector3(15, 0, -15)), 2.5f);
    // The target is far off the 40 wide floor. The path object is reused, so its status must
    // change from the partial result above.
    EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, 0}, {300, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
}

TEST_F(NavTest, AreasLimitSamplesAndPaths) {
    EXPECT_EQ(NavMesh::GetAreaFromName("Walkable"), navareas::Walkable);
    EXPECT_EQ(NavMesh::GetAreaFromName("Road"), navareas::Road);
    EXPECT_EQ(NavMesh::GetAreaFromName("Pavement"), navareas::Pavement);
    // An unknown name gives -1, which callers must catch before shifting it into a mask.
    EXPECT_EQ(NavMesh::GetAreaFromName("Lava"), -1);
    // Pavement on both sides of a road across the middle.
    Slab("west", {-15, -0.5f, 0}, {10, 1, 30}, navareas::Pavement);
    // Spans x = -10 to 10 and touches the pavement on both sides, so the three slabs join into one
    // surface.
    Slab("road", {0, -0.5f, 0}, {20, 1, 30}, navareas::Road);
    Slab("east", {15, -0.5f, 0}, {10, 1, 30}, navareas::Pavement);
    ASSERT_TRUE(Nav().Build());
    const int pavement = 1 << navareas::Pavement;
    const int road = 1 << navareas::Road;

    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({-15, 0, 0}, hit, 1, NavMesh::AllAreas));
    EXPECT_EQ(hit.mask, pavement);
    // The road's edge at x = -10 is 5 away, within the limit of 8. The pavement underfoot is
    // passed over because the mask leaves it out.
    ASSERT_TRUE(NavMesh::SamplePosition({-15, 0, 0}, hit, 8, road));
    EXPECT_EQ(hit.mask, road);
    EXPECT_NEAR(hit.position.x, -10, 0.5f);

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-15, 0, 0}, {15, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // The far pavement is allowed but can be reached only over the road, so the path stops at the
    // near kerb around x = -10.
    ASSERT_TRUE(NavMesh::CalculatePath({-15, 0, 0}, {15, 0, 0}, pavement, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners.back().x, -9);
}

TEST_F(NavTest, AgentsWalkToTheirTargetsAroundTheWallAndEachOther) {
    BuildYard();
    ASSERT_TRUE(Nav().Build());
    // The first two swap places along the same line and meet head-on near x = 0, while the third
    // has to round the wall.
    NavMeshAgent& east = Agent("east", {-8, 0, 15});
    NavMeshAgent& west = Agent("west", {8, 0, 15});
    NavMeshAgent& across = Agent("across", {-5, 0, 0});
    ASSERT_TRUE(east.IsOnNavMesh());
    ASSERT_TRUE(east.SetDestination({8, 0, 15}));
    ASSERT_TRUE(west.SetDestination({-8, 0, 15}));
    ASSERT_TRUE(across.SetDestination({5, 0, 0}));
    float closest = 100;
    // The distance is taken every frame for 15 seconds, as the moment of passing would be missed
    // by looking only at the end.
    for (int i = 0; i < 60 * 15; ++i) {
        Frames(1);
        closest =
            std::min(closest, glm::length(east.GetTransform().Position() - west.GetTransform().Position()));
    }
    EXPECT_GT(closest, 0.7f); // radii 0.5: they pass without walking through each other
    for (NavMeshAgent* a : {&east, &west, &across}) {
        EXPECT_LT(glm::length(a->GetTransform().Position() - a->Destination()), 0.3f)
            << a->GetGameObject().Name();
        // Arriving does not drop the path: HasPath stays true at the destination.
        EXPECT_TRUE(a->HasPath());
        EXPECT_FALSE(a->PathPending());
        EXPECT_LT(a->RemainingDistance(), 0.3f);
    }
    // Turned towards where it walked.
    EXPECT_GT(east.GetTransform().Forward().x, 0.5f);
}

TEST_F(NavTest, AgentsStopResumeAndWarp) {
    BuildYard();
    ASSERT_TRUE(Nav().Build());
    NavMeshAgent& a = Agent("walker", {-15, 0, 15});
    a.stoppingDistance = 1.0f;
    ASSERT_TRUE(a.SetDestination({15, 0, 15}));
    Seconds(2);
    a.SetStopped(true);
    // Taken right after the stop, so the small slack below covers any coasting.
    const Vector3 held = a.GetTransform().Position();
    Seconds(1);
    EXPECT_LT(glm::length(a.GetTransform().Position() - held), 0.05f);
    EXPECT_TRUE(a.IsStopped());
    // Stopping keeps the path and its remaining length, which lets SetStopped(false) walk on
    // without a new destination.
    EXPECT_GT(a.RemainingDistance(), 15.0f);
    a.SetStopped(false);
    Seconds(1);
    EXPECT_GT(a.GetTransform().Position().x, held.x + 1);

    // The old destination outlives the warp: it is √(5² + 3²) ≈ 5.8 away and no new one is set
    // before the agent walks to it.
    ASSERT_TRUE(a.Warp({10, 0, 18}));
    EXPECT_NEAR(a.GetTransform().Position().x, 10, 0.01f);
    Seconds(4);
    // Stops within its stopping distance of the destination.
    const float left = glm::length(a.GetTransform().Position() - Vector3(15, 0, 15));
    EXPECT_LE(left, 1.2f);
    EXPECT_GT(left, 0.5f);

    LogCapture capture;
    EXPECT_FALSE(a.Warp({300, 0, 300}));
    EXPECT_TRUE(capture.Contains("not near the navigation mesh"));
    // Moving the transform by hand takes the agent along.
    a.GetTransform().SetPosition({-15, 0, -15});
    // The agent picks up the moved transform during a frame, not at the SetPosition call.
    Frames(1);
    EXPECT_NEAR(a.NextPosition().x, -15, 0.3f);
}

TEST_F(NavTest, ObstaclesAreSteeredAroundOrCarvedAndCanBeSwitchedOff) {
    Slab("floor", {0, -0.5f, 0}, {30, 1, 30}, navareas::Walkable);
    ASSERT_TRUE(Nav().Build());
    auto& blockObject = GameObject::Create("block");
    blockObject.GetTransform().SetPosition({0, 0, 0});
    NavMeshObstacle& block = blockObject.AddComponent<NavMeshObstacle>();
    block.radius = 1.0f;

    auto run = [&](const char* name) {
        // The slight offset in z keeps the straight line off the block's exact centre, where
        // neither side would be the shorter way round.
        NavMeshAgent& a = Agent(name, {-8, 0, 0.05f});
        a.SetDestination({8, 0, 0.05f});
        float nearest = 100;
        for (int i = 0; i < 60 * 8; ++i) {
            Frames(1);
            const Vector3 p = a.GetTransform().Position();
            // Measures on the ground plane from the origin, where the block stands.
            nearest = std::min(nearest, glm::length(Vector3(p.x, 0, p.z)));
        }
        EXPECT_LT(glm::length(a.GetTransform().Position() - a.Destination()), 0.3f) << name;
        // Removed at once, or it would stand at the destination in the next run's way.
        DestroyImmediate(&a.GetGameObject());
        return nearest;
    };
    EXPECT_GT(run("steers"), 1.2f);
    blockObject.SetActive(false);
    // With the block inactive the line is kept, passing about 0.05 from the origin.
    EXPECT_LT(run("straight"), 0.3f);

    // Carving cuts the mesh once the obstacle has stood still, and heals when it goes.
    blockObject.SetActive(true);
    block.carving = true;
    block.shape = NavMeshObstacleShape::Box;
    block.size = {2, 2, 10};
    // Gives the obstacle time to count as standing still, which the cut waits for.
    Seconds(1);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, NavMesh::AllAreas, path));
    // Rounding a box 10 deep takes about 2 × √(8² + 5²) ≈ 18.9, against 16 straight across.
    EXPECT_GT(path.Length(), 17.0f);
    blockObject.SetActive(false);
    Frames(1);
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_NEAR(path.Length(), 16.0f, 0.1f);
}

TEST_F(NavTest, LoadingASceneBuildsItsMeshAndBadCallsAreRefused) {
    // The callback only places objects. No test code calls Build, so the load itself has to make
    // the mesh and seat the agent on it.
    E().GetScenes().Register(0, "Yard", [](Scene&) {
        BuildYard();
        auto& g = GameObject::Create("pedestrian");
        g.GetTransform().SetPosition({-5, 0.3f, 5});
        g.AddComponent<NavMeshAgent>();
    });
    E().GetScenes().Register(1, "Empty", [](Scene&) { GameObject::Create("nothing"); });
    E().GetScenes().LoadScene("Yard");
    Frames(1);
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({-5, 0, 0}, hit, 1, NavMesh::AllAreas));
    auto* ped = GameObject::Find("pedestrian")->GetComponent<NavMeshAgent>();
    EXPECT_TRUE(ped->IsOnNavMesh());
    EXPECT_NEAR(ped->GetTransform().Position().y, 0, 0.25f); // set down on the mesh

    LogCapture capture;
    auto& lost = GameObject::Create("lost");
    lost.GetTransform().SetPosition({500, 0, 500});
    // The component is still added when there is no mesh nearby. It stays off the mesh and refuses
    // destinations.
    NavMeshAgent& off = lost.AddComponent<NavMeshAgent>();
    EXPECT_FALSE(off.IsOnNavMesh());
    EXPECT_TRUE(capture.Contains("not close enough to the navigation mesh"));
    EXPECT_FALSE(off.SetDestination({0, 0, 15}));
    // Here the agent is on the mesh and it is the target that lies off it.
    EXPECT_FALSE(ped->SetDestination({600, 0, 600}));
    // Frames must also run with an agent that is off the mesh.
    Frames(2);

    E().GetScenes().LoadScene("Empty");
    Frames(1);
    // Loading a scene without ground drops the previous scene's mesh, and queries then answer
    // false.
    EXPECT_FALSE(Nav().HasMesh());
    EXPECT_FALSE(NavMesh::SamplePosition({-5, 0, 0}, hit, 1, NavMesh::AllAreas));
}

} // namespace
