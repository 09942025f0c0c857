#include "content/maps/PavementWaypoints.h"
#include "content/maps/MapDefinition.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include <algorithm>
#include <array>
#include <cmath>

namespace content {

PavementLayout MapPavementLayout(const MapDefinition& map, const PavementTuning& tuning) {
    PavementLayout layout;
    const MapGrid& grid = map.grid;
    const float inner = grid.blockSize - 2 * tuning.kerbInset;
    const float cornerInset = std::clamp(tuning.cornerInset, 0.0f, tuning.kerbInset);
    const int lots = map.buildings.lotsPerSide;
    if (grid.blocksX <= 0 || grid.blocksZ <= 0 || !(inner > 0) || lots <= 0) {
        engine::Log::Error(
            "map has no pavement to walk: {} × {} blocks of {} m, kerb inset {}, {} lots a side",
            grid.blocksX, grid.blocksZ, grid.blockSize, tuning.kerbInset, lots);
        return layout;
    }
    // Half a lot apart: each face's middle and each alley's mouth.
    const int steps = 2 * lots;
    const float step = grid.blockSize / float(steps);
    const float alley = map.buildings.gap / 2; // the strip between the kerb and the fronts
    // Each block's corners, counter-clockwise from its -x, -z corner.
    std::vector<std::array<int, 4>> corners(size_t(grid.blocksX * grid.blocksZ));
    auto block = [&](int bx, int bz) -> std::array<int, 4>& {
        return corners[size_t(bz * grid.blocksX + bx)];
    };
    for (int bz = 0; bz < grid.blocksZ; ++bz)
        for (int bx = 0; bx < grid.blocksX; ++bx) {
            const float x0 = grid.LineX(bx) + grid.streetWidth / 2, x1 = x0 + grid.blockSize;
            const float z0 = grid.LineZ(bz) + grid.streetWidth / 2, z1 = z0 + grid.blockSize;
            // The walk line round the block, and its corners pulled out to the kerb.
            const float w0 = x0 + tuning.kerbInset, w1 = x1 - tuning.kerbInset;
            const float v0 = z0 + tuning.kerbInset, v1 = z1 - tuning.kerbInset;
            const float c = cornerInset;
            const engine::Vector3 corner[4] = {
                {x0 + c, 0, z0 + c}, {x1 - c, 0, z0 + c}, {x1 - c, 0, z1 - c}, {x0 + c, 0, z1 - c}};
            const engine::Vector3 line[4] = {{w0, 0, v0}, {w1, 0, v0}, {w1, 0, v1}, {w0, 0, v1}};
            std::array<int, 4>& mine = block(bx, bz);
            for (int k = 0; k < 4; ++k) {
                mine[size_t(k)] = int(layout.points.size());
                layout.points.push_back(corner[k]);
            }
            for (int side = 0; side < 4; ++side) {
                const engine::Vector3 from = line[side], to = line[(side + 1) % 4];
                const engine::Vector3 along = glm::normalize(to - from);
                // Towards the block's middle, and where the side starts at the block's corner.
                const engine::Vector3 in = glm::normalize(line[(side + 3) % 4] - from);
                const engine::Vector3 origin = from - along * tuning.kerbInset - in * tuning.kerbInset;
                int last = mine[size_t(side)];
                for (int i = 1; i < steps; ++i) {
                    // Odd steps face a building's middle; even ones are an alley's mouth, whose
                    // waypoint stands back in line with the fronts, behind the lamp there.
                    const float depth = i % 2 == 1 ? tuning.kerbInset : std::max(tuning.kerbInset, alley);
                    const int here = int(layout.points.size());
                    layout.points.push_back(origin + along * (step * float(i)) + in * depth);
                    layout.links.emplace_back(last, here);
                    last = here;
                }
                layout.links.emplace_back(last, mine[size_t((side + 1) % 4)]);
            }
        }
    // Crossings: over the street to the east from both eastern corners, and to the north from
    // both northern ones.
    for (int bz = 0; bz < grid.blocksZ; ++bz)
        for (int bx = 0; bx < grid.blocksX; ++bx) {
            const std::array<int, 4>& mine = block(bx, bz);
            if (bx + 1 < grid.blocksX) {
                const std::array<int, 4>& east = block(bx + 1, bz);
                layout.links.emplace_back(mine[1], east[0]);
                layout.links.emplace_back(mine[2], east[3]);
            }
            if (bz + 1 < grid.blocksZ) {
                const std::array<int, 4>& north = block(bx, bz + 1);
                layout.links.emplace_back(mine[3], north[0]);
                layout.links.emplace_back(mine[2], north[1]);
            }
        }
    return layout;
}

kits::WaypointArea& BuildPavementWaypoints(const MapDefinition& map, const PavementTuning& tuning) {
    auto& area = engine::GameObject::Create("PedestrianWaypoints").AddComponent<kits::WaypointArea>();
    area.spreadRadius = tuning.spread;
    const PavementLayout layout = MapPavementLayout(map, tuning);
    for (const engine::Vector3& p : layout.points)
        area.AddWaypoint(p);
    for (const auto& [a, b] : layout.links)
        area.Link(a, b);
    return area;
}

} // namespace content
