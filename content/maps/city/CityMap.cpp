#include "content/maps/city/City.h"

namespace content {

MapDefinition CityMap() {
    MapDefinition city;
    city.grid = {.blocksX = 5, .blocksZ = 5, .blockSize = 40, .streetWidth = 14, .groundMargin = 40};
    const MapGrid& grid = city.grid;
    // Three inner streets are one-way: a northbound and a southbound pair along z, and one
    // eastbound along x. The outer ring stays two-way, so every corner leads on.
    auto flow = [](Axis along, int k) {
        if (along == Axis::Z && k == 1) return Flow::Increasing;
        if (along == Axis::Z && k == 4) return Flow::Decreasing;
        if (along == Axis::X && k == 3) return Flow::Increasing;
        return Flow::TwoWay;
    };
    for (int k = 0; k <= 5; ++k) {
        city.roads.push_back({Axis::X, k, flow(Axis::X, k)});
        city.roads.push_back({Axis::Z, k, flow(Axis::Z, k)});
    }
    // From 12 m up to 60 m: the tallest roofs are launch points for glides over several streets.
    city.buildings = {.lotsPerSide = 2, .gap = 3, .minHeight = 12, .heightSteps = 49, .scatterSeed = 0};
    city.border = {.height = 200, .thickness = 2};
    city.sun = {.eulerAngles = {50, -30, 0}, .shadows = true};
    // On the middle street running along z, halfway down the middle block.
    city.spawn = {grid.LineX(2), 0.1f, grid.LineZ(2) + grid.Pitch() / 2};
    // One gem on each crossing of the first five streets each way, row by row: 25 pickups.
    for (int z = 0; z < 5; ++z)
        for (int x = 0; x < 5; ++x)
            city.gems.push_back({grid.LineX(x), 1.0f, grid.LineZ(z)});
    city.maxGem = 10;
    return city;
}

} // namespace content
