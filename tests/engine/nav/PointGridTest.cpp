/*
 * Checks that a point grid gives the same answers as looking at every point, including for bad
 * input. Build takes the points and a cell size, then Query fills a list with the indices within a
 * radius and Nearest returns one index or -1. The indices refer to the list given to Build.
 */
#include "engine/nav/PointGrid.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "tests/support/TestEngine.h"
#include <algorithm>
#include <cmath>

using namespace engine;
using testing_support::EngineTest;

namespace {

class PointGridTest : public EngineTest {};

// Works on a copy, so results can be compared without relying on the order in which the grid
// visits its cells.
std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST_F(PointGridTest, PointsThatAreNotNumbersAreLeftOutAndTheRestKeepTheirIndices) {
    const std::vector<Vector3> points = {{0, 0, 0}, {NAN, 0, 0}, {5, 0, 0}, {0, INFINITY, 0}, {0, 0, 5}};
    PointGrid grid;
    LogCapture log;
    grid.Build(points, 4);
    EXPECT_TRUE(log.Contains("2 of 5 points are not finite"));
    std::vector<int> found;
    grid.Query({0, 0, 0}, 100, found);
    EXPECT_EQ(Sorted(found), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(grid.Nearest({4, 0, 1}), 2);
    // The list still holds the last result, so being empty afterwards shows that a refused query
    // clears it too.
    grid.Query({NAN, 0, 0}, 100, found);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(grid.Nearest({0, NAN, 0}), -1);
}

TEST_F(PointGridTest, EmptyGridsAndBadCellSizesAnswerSafely) {
    PointGrid grid;
    std::vector<int> found{3};
    grid.Query({0, 0, 0}, 10, found);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(grid.Nearest({0, 0, 0}), -1);

    LogCapture log;
    const std::vector<Vector3> points = {{0, 0, 0}, {30, 0, 0}};
    grid.Build(points, 0);
    EXPECT_TRUE(log.Contains("cell size 0"));
    // An unusable size is replaced by 16 and the grid is still built.
    EXPECT_EQ(grid.CellSize(), 16);
    grid.Query({29, 0, 0}, 2, found);
    EXPECT_EQ(found, (std::vector<int>{1}));
}

TEST_F(PointGridTest, FarSpreadPointsAndFarQueriesMatchLookingAtEveryPoint) {
    // Points across a huge area get larger cells instead of millions of empty ones; queries from
    // far outside the grid still find the right points.
    Random random(11);
    std::vector<Vector3> points;
    for (int i = 0; i < 300; ++i)
        points.push_back({random.Range(-1e6f, 1e6f), random.Range(-5.0f, 5.0f), random.Range(-1e6f, 1e6f)});
    PointGrid grid;
    grid.Build(points, 1);
    // At the asked size of 1, an area 2e6 on a side would need about 4e12 cells.
    EXPECT_GT(grid.CellSize(), 1000);
    std::vector<int> found;
    for (int q = 0; q < 50; ++q) {
        // Centres reach three times as far out as the points, so many lie outside the grid.
        const Vector3 c{random.Range(-3e6f, 3e6f), 0, random.Range(-3e6f, 3e6f)};
        const float r = random.Range(0.0f, 2e6f);
        std::vector<int> expected;
        int nearest = -1;
        auto d2 = [&](int i) { return glm::dot(points[size_t(i)] - c, points[size_t(i)] - c); };
        for (int i = 0; i < int(points.size()); ++i) {
            if (d2(i) <= r * r) expected.push_back(i);
            // The strict comparison keeps the lowest index if two points are equally near.
            if (nearest < 0 || d2(i) < d2(nearest)) nearest = i;
        }
        grid.Query(c, r, found);
        EXPECT_EQ(Sorted(found), expected) << q;
        EXPECT_EQ(grid.Nearest(c), nearest) << q;
    }
}

} // namespace
