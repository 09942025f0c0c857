/*
 * Builds small road networks from layouts and checks what came out: numbered nodes along the
 * paths, exits and approaches at the junctions, directed lanes, routes, turns ahead, node facing
 * and the position queries. Block() supplies the starting layout everywhere but in the random
 * query test. A test that needs something different edits its layout first, because
 * BuildRoadNetwork turns it into a network in one call. The expected figures rest on Block()'s
 * geometry, roads 40 long with three nodes 10 apart, so moving a junction there changes the tables
 * here.
 */
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/kits/traffic/RoadFixture.h"
#include <algorithm>

using namespace road_test;
using kits::ExitMode;
using kits::RoadNetwork;
using kits::RoadNode;

namespace {

// Adds nothing to RoadTest; the empty class gives these tests a suite name of their own.
class RoadNetworkTest : public RoadTest {};

TEST_F(RoadNetworkTest, NodesAreNumberedFromOneAndLinkedToTheJunctionsAtTheEnds) {
    RoadNetwork& net = kits::BuildRoadNetwork(Block());
    // Block() has the paths Bottom, Right, Top, Left and Spur.
    ASSERT_EQ(net.Paths().size(), 5u);
    for (const auto& path : net.Paths()) {
        const auto& nodes = path->nodes;
        ASSERT_EQ(nodes.size(), 3u);
        for (size_t i = 0; i < nodes.size(); ++i) {
            EXPECT_EQ(nodes[i]->GetGameObject().Name(), std::to_string(i + 1));
            EXPECT_EQ(nodes[i]->Number(), int(i + 1));
            EXPECT_EQ(nodes[i]->modeLabel, path->modeLabel);
        }
        // A path is a chain: start junction, node 1, node 2, node 3, end junction. The first and
        // last links leave the node list and point at junction transforms, so code that follows
        // nextNode must expect to arrive at something other than a RoadNode.
        EXPECT_EQ(nodes[0]->previousNode, &path->start->GetTransform());
        EXPECT_EQ(nodes[0]->nextNode, &nodes[1]->GetTransform());
        EXPECT_EQ(nodes[2]->previousNode, &nodes[1]->GetTransform());
        EXPECT_EQ(nodes[2]->nextNode, &path->end->GetTransform());
        // The ends obey the lights; the middle does not.
        EXPECT_EQ(nodes[0]->stateLabel, kits::roadlabels::PreviousPoint);
        EXPECT_EQ(nodes[1]->stateLabel, "");
        EXPECT_EQ(nodes[2]->stateLabel, kits::roadlabels::NextPoint);
    }
    EXPECT_EQ(PathNamed(net, "Top").modeLabel, kits::roadlabels::OnWay);
    EXPECT_EQ(PathNamed(net, "Left").modeLabel, kits::roadlabels::TwoWay);
}

TEST_F(RoadNetworkTest, JunctionsOfferThePathEndsTrafficMayLeaveBy) {
    RoadNetwork& net = kits::BuildRoadNetwork(Block());
    struct Exit {
        const char* path;
        int number;
        ExitMode mode;
    };
    // One junction with its exits in the order they must be numbered. An exit is given as a path
    // and a node number on it: node 1 where the path starts at this junction, node 3 where it ends
    // here.
    struct Case {
        const char* junction;
        std::vector<Exit> exits; // compass order, clockwise from north
        bool signalled;
    };
    // The signalled column goes with the number of roads that drive in. J2 has two exits but only
    // Right enters, so it has no lights; J3 has one exit but both Top and Left enter, so it has
    // them.
    const Case cases[] = {
        {"J0", {{"Left", 3, ExitMode::TwoWay}, {"Bottom", 1, ExitMode::TwoWay}}, true},
        {"J1",
         {{"Right", 1, ExitMode::TwoWay}, {"Spur", 1, ExitMode::TwoWay}, {"Bottom", 3, ExitMode::TwoWay}},
         true},
        // The one-way top starts here: an exit with mode 0. Only the right road comes in.
        {"J2", {{"Right", 3, ExitMode::TwoWay}, {"Top", 1, ExitMode::OneWay}}, false},
        // The top ends here and leads nowhere back: the left road is the only way on.
        {"J3", {{"Left", 1, ExitMode::TwoWay}}, true},
        {"J4", {{"Spur", 3, ExitMode::TwoWay}}, false}, // a dead end: the way back
    };
    for (const Case& c : cases) {
        const kits::RoadJunction& j = JunctionNamed(net, c.junction);
        ASSERT_EQ(j.exitCount, int(c.exits.size())) << c.junction;
        for (size_t i = 0; i < c.exits.size(); ++i) {
            // Exit numbers count from 1 while the table counts from 0.
            const int number = int(i + 1);
            EXPECT_EQ(j.Exit(number), &Node(net, c.exits[i].path, c.exits[i].number).GetTransform())
                << c.junction << " exit " << number;
            EXPECT_EQ(j.ExitMode(number), std::int32_t(c.exits[i].mode)) << c.junction << " exit " << number;
            // ExitNumber must undo Exit, so a transform looked up by number leads back to that
            // same number.
            EXPECT_EQ(j.ExitNumber(*j.Exit(number)), number);
        }
        // Numbers just outside 1 to exitCount give null rather than wrapping round or reading past
        // the end.
        EXPECT_EQ(j.Exit(0), nullptr);
        EXPECT_EQ(j.Exit(j.exitCount + 1), nullptr);
        EXPECT_EQ(j.signalled, c.signalled) << c.junction;
    }
    // The lights hold the last node before the junction, in each direction that drives in.
    const kits::RoadJunction& j1 = JunctionNamed(net, "J1");
    ASSERT_EQ(j1.approaches.size(), 3u);
    // Which node holds the traffic depends on the path's direction. Bottom ends at J1, so its last
    // node waits there; Right and Spur start at J1, so traffic coming back along them waits at
    // node 1.
    EXPECT_EQ(j1.approaches[0].node, &Node(net, "Bottom", 3));
    EXPECT_EQ(j1.approaches[1].node, &Node(net, "Right", 1));
    EXPECT_EQ(j1.approaches[2].node, &Node(net, "Spur", 1));
    // Bottom and Spur meet J1 from opposite sides and share a group, which lets them have green
    // together; Right comes in across them and needs the other group.
    EXPECT_EQ(j1.approaches[0].group, j1.approaches[2].group);
    EXPECT_NE(j1.approaches[0].group, j1.approaches[1].group);
    EXPECT_EQ(Node(net, "Spur", 1).signalJunction, &j1);
    EXPECT_EQ(Node(net, "Spur", 3).signalJunction, nullptr); // the dead end has no light
    // Traffic on Bottom drives west into J0, and exit 1 there is Left, heading north: a quarter
    // turn.
    EXPECT_NEAR(JunctionNamed(net, "J0").TurnAngle(Node(net, "Bottom", 1).GetTransform(), 1), 90, 1e-3f);
}

TEST_F(RoadNetworkTest, LanesRunBothWaysOnTwoWayRoadsAndOneWayOnTheOthers) {
    RoadNetwork& net = kits::BuildRoadNetwork(Block());
    // Three nodes cut a road into four stretches between its junctions. The four two-way roads
    // have a lane each way on every stretch, 8 apiece, and the one-way Top has 4, which makes 36.
    EXPECT_EQ(net.Lanes().size(), 4u * 8u + 4u);
    EXPECT_EQ(net.Graph().EdgeCount(), int(net.Lanes().size()));
    const Transform& top1 = Node(net, "Top", 1).GetTransform();
    const Transform& top2 = Node(net, "Top", 2).GetTransform();
    // Lanes are looked up by an ordered pair of transforms, so swapping the two asks for a
    // different lane.
    const kits::RoadLane* along = net.LaneBetween(top1, top2);
    ASSERT_NE(along, nullptr);
    EXPECT_TRUE(along->oneWay);
    EXPECT_TRUE(along->towardNext);
    EXPECT_EQ(along->direction, Vector3(-1, 0, 0));
    EXPECT_NEAR(along->length, 10, 1e-4f);
    // Against the one-way street there is no lane at all, so the lookup gives null and callers
    // have to check for it.
    EXPECT_EQ(net.LaneBetween(top2, top1), nullptr);
    const kits::RoadLane* back =
        net.LaneBetween(Node(net, "Left", 2).GetTransform(), Node(net, "Left", 1).GetTransform());
    ASSERT_NE(back, nullptr);
    // Left runs from J3 down to J0, so going from node 2 to node 1 is against the path's own
    // direction and heads toward positive z.
    EXPECT_FALSE(back->towardNext);
    EXPECT_EQ(back->direction, Vector3(0, 0, 1));
}

TEST_F(RoadNetworkTest, ShortestRoutesKeepToTheOneWayStreet) {
    RoadNetwork& net = kits::BuildRoadNetwork(Block());
    struct Case {
        const char* fromPath;
        int fromNode;
        const char* toPath;
        int toNode;
        float length;
        bool usesTop;
    };
    // Lengths are summed along the lanes through the junctions. Right 3 to Left 1 is 10 to J2, 10
    // to Top 1, 20 along Top, 10 to J3 and 10 to Left 1, 60 in all. The way back may not use Top:
    // 30 to J0, 40 along Bottom and 30 up Right make 100.
    const Case cases[] = {
        {"Right", 3, "Left", 1, 10 + 10 + 20 + 10 + 10, true},   // with the one-way street
        {"Left", 1, "Right", 3, 30 + 40 + 30, false},            // against it: round the block
        {"Top", 2, "Top", 1, 10 + 10 + 40 + 40 + 40 + 10, true}, // once round to go back 10
        {"Spur", 3, "Spur", 1, 20, false},
    };
    std::vector<Transform*> route;
    for (const Case& c : cases) {
        const Transform& from = Node(net, c.fromPath, c.fromNode).GetTransform();
        const Transform& to = Node(net, c.toPath, c.toNode).GetTransform();
        float length = 0;
        ASSERT_TRUE(net.FindRoute(from, to, route, &length)) << c.fromPath << c.fromNode;
        EXPECT_NEAR(length, c.length, 1e-3f) << c.fromPath << c.fromNode << " -> " << c.toPath << c.toNode;
        EXPECT_EQ(route.front(), &from);
        EXPECT_EQ(route.back(), &to);
        bool top = false;
        // Looks up the lane between each pair of neighbours, which proves that the route has no
        // gaps and no step against a one-way street, and notes whether any lane belongs to Top.
        for (size_t i = 0; i + 1 < route.size(); ++i) {
            const kits::RoadLane* lane = net.LaneBetween(*route[i], *route[i + 1]);
            ASSERT_NE(lane, nullptr);
            top |= lane->path == &PathNamed(net, "Top");
        }
        EXPECT_EQ(top, c.usesTop) << c.fromPath << c.fromNode;
    }
    // A place of no network has no route.
    auto& stray = GameObject::Create("Stray");
    // The vector still holds the last case's route, so this also shows that a failed search
    // empties it instead of leaving old steps behind.
    EXPECT_FALSE(net.FindRoute(stray.GetTransform(), Node(net, "Top", 1).GetTransform(), route));
    EXPECT_TRUE(route.empty());
}

TEST_F(RoadNetworkTest, EachNodeSeesTheSharpestTurnAheadBothWays) {
    RoadLayout layout = Block();
    struct Case {
        const char* path;
        int node;
        bool towardNext;
        float degrees, distance;
    };
    // Distance is measured from the node to the junction where the turn is made. Bottom 1 stands
    // 10 from J0 and 30 from J1, which gives the first two rows their 30 and 10.
    const Case cases[] = {
        {"Bottom", 1, true, 90, 30},  // J1 ahead offers a left turn up the right road
        {"Bottom", 1, false, 90, 10}, // J0 behind turns onto the left road
        {"Spur", 3, true, 180, 10},   // a dead end sends it back
        {"Top", 1, true, 90, 30},
    };
    RoadNetwork& net = kits::BuildRoadNetwork(layout);
    for (const Case& c : cases) {
        const kits::TurnAhead& turn = Node(net, c.path, c.node).TurnToward(c.towardNext);
        EXPECT_NEAR(turn.degrees, c.degrees, 1e-3f) << c.path << c.node;
        EXPECT_NEAR(turn.distance, c.distance, 1e-3f) << c.path << c.node;
    }
    // Beyond the look-ahead nothing counts.
    layout.turnLookahead = 20;
    // J1 is 30 away from Bottom 1, past the limit of 20, so its 90 degree turn drops out. The
    // result is then no turn, with the look-ahead itself as the distance.
    RoadNetwork& near = kits::BuildRoadNetwork(layout, nullptr, "Near");
    EXPECT_EQ(Node(near, "Bottom", 1).turnTowardNext.degrees, 0);
    EXPECT_EQ(Node(near, "Bottom", 1).turnTowardNext.distance, 20);
}

TEST_F(RoadNetworkTest, NodesFaceTheWayASpawnerSetsTheirTrafficDown) {
    // Two-way nodes face their previous node (the spawner turns cars bound the other way
    // about); one-way nodes face the only way there is.
    RoadNetwork& net = kits::BuildRoadNetwork(Block());
    // Both vectors have length one, so a dot product near 1 means the same direction. Right climbs
    // toward positive z, hence its nodes look back down toward negative z, node 1 included, whose
    // previous node is a junction.
    EXPECT_NEAR(glm::dot(Node(net, "Right", 2).GetTransform().Forward(), Vector3(0, 0, -1)), 1, 1e-5f);
    EXPECT_NEAR(glm::dot(Node(net, "Right", 1).GetTransform().Forward(), Vector3(0, 0, -1)), 1, 1e-5f);
    EXPECT_NEAR(glm::dot(Node(net, "Top", 2).GetTransform().Forward(), Vector3(-1, 0, 0)), 1, 1e-5f);
    EXPECT_NEAR(glm::dot(Node(net, "Top", 3).GetTransform().Forward(), Vector3(-1, 0, 0)), 1, 1e-5f);
}

TEST_F(RoadNetworkTest, NodeSpheresOnTheNodeLayerAreWhatOverlapsFind) {
    RoadNetwork& net = kits::BuildRoadNetwork(Block());
    Frames(1);
    std::vector<Ref<Collider>> hits;
    // The centre is the middle of Bottom, so its nodes lie 10, 0 and 10 away, inside the radius of
    // 12, while the junctions at 20 fall outside.
    PhysicsWorld::Get().OverlapSphere({20, 0.5f, 0}, 12, hits, {.layerMask = 1 << kNodeLayer});
    std::vector<RoadNode*> touched;
    for (const auto& c : hits)
        touched.push_back(c->GetComponent<RoadNode>());
    // Neither query promises an order, so both lists are sorted by address before they are
    // compared.
    std::sort(touched.begin(), touched.end());
    std::vector<RoadNode*> grid;
    net.NodesWithin({20, 0.5f, 0}, 12, grid);
    std::sort(grid.begin(), grid.end());
    EXPECT_EQ(touched.size(), 3u);
    EXPECT_EQ(touched, grid);
    EXPECT_EQ(Node(net, "Bottom", 2).GetGameObject().Layer(), kNodeLayer);
}

TEST_F(RoadNetworkTest, BucketedNodeQueriesMatchLookingAtEveryNode) {
    // Nodes scattered at random over a wide area, on paths that all loop through one junction.
    Random random(2024);
    // The fixed seed gives the same nodes and queries on each run, so a failing query number can
    // be repeated.
    RoadLayout layout;
    layout.bucketSize = 25;
    layout.junctions = {{"Hub", {0, 0, 0}}};
    for (int i = 0; i < 150; ++i) {
        RoadLayout::Path p;
        p.name = "P" + std::to_string(i);
        // Both ends name junction 0, so a path leaves the hub and comes back to it, and its two
        // random points become its two nodes.
        p.start = p.end = 0;
        for (int k = 0; k < 2; ++k)
            p.points.push_back(
                {random.Range(-400.0f, 400.0f), random.Range(-2.0f, 2.0f), random.Range(-400.0f, 400.0f)});
        layout.paths.push_back(p);
    }
    RoadNetwork& net = kits::BuildRoadNetwork(layout);
    ASSERT_EQ(net.Nodes().size(), 300u);
    std::vector<RoadNode*> found;
    for (int q = 0; q < 200; ++q) {
        // Centres reach 100 beyond the area that holds nodes, so some searches begin in empty
        // buckets and must look outward to find the nearest node.
        const Vector3 centre{random.Range(-500.0f, 500.0f), 0, random.Range(-500.0f, 500.0f)};
        const float radius = random.Range(0.0f, 250.0f);
        std::vector<RoadNode*> expected;
        RoadNode* nearest = nullptr;
        float best = 0;
        for (const auto& node : net.Nodes()) {
            const Vector3 d = node->GetTransform().Position() - centre;
            // The plain search compares squared distances in three dimensions, heights included,
            // and counts a node exactly on the radius as inside.
            if (glm::dot(d, d) <= radius * radius) expected.push_back(node.Get());
            // The first node is taken without a comparison, which is why best can start at 0.
            if (!nearest || glm::dot(d, d) < best) nearest = node.Get(), best = glm::dot(d, d);
        }
        net.NodesWithin(centre, radius, found);
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected) << "query " << q;
        EXPECT_EQ(net.NearestNode(centre), nearest) << "query " << q;
    }
}

TEST_F(RoadNetworkTest, PathsThatCannotBeDrivenAreLeftOutWithAReason) {
    RoadLayout layout = Block();
    RoadLayout::Path nowhere = Straight("Nowhere", layout, 0, 1);
    // The end is spoiled only after Straight has built the path from two real junctions; 9 is past
    // the last junction index.
    nowhere.end = 9;
    RoadLayout::Path dot = Straight("Dot", layout, 0, 1);
    dot.points.resize(1);
    layout.paths.push_back(nowhere);
    layout.paths.push_back(dot);
    // Two more roads out of J1 make five exits there.
    layout.junctions.push_back({"J5", {40, 0.5f, -40}});
    layout.junctions.push_back({"J6", {80, 0.5f, -40}});
    // Straight takes junctions by index, so J5 and J6 have to be in the layout before these two
    // calls.
    layout.paths.push_back(Straight("Down", layout, 1, 5));
    layout.paths.push_back(Straight("Slant", layout, 1, 6));
    // Capturing starts before the build, as the reasons are logged while the network is being
    // made.
    LogCapture log;
    RoadNetwork& net = kits::BuildRoadNetwork(layout);
    EXPECT_TRUE(log.Contains("path \"Nowhere\" left out"));
    EXPECT_TRUE(log.Contains("path \"Dot\" left out: it needs two points"));
    EXPECT_TRUE(log.Contains("junction \"J1\" has 5 exits; it keeps the first 4"));
    // The five paths of Block() plus Down and Slant remain. The road behind J1's surplus exit is
    // still built; only the exit is dropped.
    EXPECT_EQ(net.Paths().size(), 7u);
    EXPECT_EQ(JunctionNamed(net, "J1").exitCount, 4);
}

} // namespace
