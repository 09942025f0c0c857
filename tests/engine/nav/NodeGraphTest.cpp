#include "engine/nav/NodeGraph.h"
#include "engine/core/Log.h"
#include "tests/support/TestEngine.h"
#include <cmath>

using namespace engine;
using testing_support::EngineTest;

namespace {

class NodeGraphTest : public EngineTest {};

// A square A B C D of side 10 with a tail E beyond C, edges one way only unless listed both
// ways: A->B->C, A->D->C (D->C costs 30), C->E, E->C, and B<->D across the middle.
NodeGraph Square() {
    NodeGraph g;
    for (Vector3 p :
         {Vector3(0, 0, 0), Vector3(10, 0, 0), Vector3(10, 0, 10), Vector3(0, 0, 10), Vector3(20, 0, 10)})
        g.AddNode(p);
    g.AddEdge(0, 1);
    g.AddEdge(1, 2);
    g.AddEdge(0, 3);
    g.AddEdge(3, 2, 30);
    g.AddEdge(2, 4);
    g.AddEdge(4, 2);
    g.AddEdge(1, 3);
    g.AddEdge(3, 1);
    return g;
}

TEST_F(NodeGraphTest, FindsTheCheapestRouteAlongTheEdgesDirections) {
    struct Case {
        int from, to;
        std::vector<int> route; // empty: no route
        float cost;
    };
    const float diagonal = std::sqrt(200.0f);
    const Case cases[] = {
        {0, 2, {0, 1, 2}, 20},            // the cheaper side of the square
        {3, 2, {3, 1, 2}, diagonal + 10}, // across and round beats the dear edge
        {0, 4, {0, 1, 2, 4}, 30},
        {4, 0, {}, 0}, // nothing leads back to A
        {2, 1, {}, 0}, // B->C is one way
        {1, 1, {1}, 0},
        {0, 7, {}, 0}, // no such point
        {-1, 0, {}, 0},
    };
    NodeGraph g = Square();
    std::vector<int> route{99};
    for (const Case& c : cases) {
        float cost = -1;
        EXPECT_EQ(g.FindPath(c.from, c.to, route, &cost), !c.route.empty()) << c.from << " -> " << c.to;
        EXPECT_EQ(route, c.route) << c.from << " -> " << c.to;
        EXPECT_NEAR(cost, c.cost, 1e-4f) << c.from << " -> " << c.to;
    }
}

TEST_F(NodeGraphTest, EdgesCheaperThanTheirLengthStillGiveTheCheapestRoute) {
    // A long detour costing 1 a leg against a direct edge costing its length: an estimate in
    // metres would overshoot and settle for the direct edge.
    NodeGraph g;
    g.AddNode({0, 0, 0});
    g.AddNode({0, 0, 100});
    g.AddNode({150, 0, 0});
    g.AddEdge(0, 1, 1);
    g.AddEdge(1, 2, 1);
    g.AddEdge(0, 2);
    std::vector<int> route;
    float cost = 0;
    ASSERT_TRUE(g.FindPath(0, 2, route, &cost));
    EXPECT_EQ(route, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(cost, 2);
}

TEST_F(NodeGraphTest, RefusesEdgesItCannotRouteOnWithAReason) {
    NodeGraph g;
    g.AddNode({0, 0, 0});
    g.AddNode({1, 0, 0});
    LogCapture log;
    EXPECT_EQ(g.AddEdge(0, 5), -1);
    EXPECT_EQ(g.AddEdge(0, 1, std::nanf("")), -1);
    EXPECT_EQ(g.AddEdge(0, 1, INFINITY), -1);
    EXPECT_TRUE(log.Contains("does not exist"));
    EXPECT_EQ(log.Count("no usable cost"), 2);
    EXPECT_EQ(g.EdgeCount(), 0);
    EXPECT_EQ(g.AddEdge(0, 1), 0);
    EXPECT_EQ(g.GetEdge(0).cost, 1);
    EXPECT_EQ(g.FindEdge(0, 1), 0);
    EXPECT_EQ(g.FindEdge(1, 0), -1);
}

} // namespace
