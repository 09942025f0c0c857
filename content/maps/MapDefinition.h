#pragma once
// A playable map as data: its block grid and streets, the buildings on the blocks, the sun,
// where the hero starts and where the gem pickups lie. BuildMap makes the scene from it, so a
// map's own folder holds nothing but its values.
#include "engine/core/Math.h"
#include <cstdint>
#include <vector>

namespace content {

// Square blocks in rows and columns, a street on every line between and around them. Street
// lines are counted from 0 at the map's -x (or -z) edge to blocksX (or blocksZ).
struct MapGrid {
    int blocksX = 5, blocksZ = 5;
    float blockSize = 40;
    float streetWidth = 14;
    float groundMargin = 40; // ground beyond the outer streets, both sides together

    float Pitch() const { return blockSize + streetWidth; }
    // Centre of the k-th street line across x (a street running along z), and across z.
    float LineX(int k) const { return Line(blocksX, k); }
    float LineZ(int k) const { return Line(blocksZ, k); }
    // Length of a street running along x (across all columns), and along z.
    float SpanX() const { return float(blocksX) * Pitch() + streetWidth; }
    float SpanZ() const { return float(blocksZ) * Pitch() + streetWidth; }

private:
    float Line(int blocks, int k) const {
        const float half = float(blocks) * Pitch() / 2;
        return -half + streetWidth / 2 + float(k) * Pitch() - streetWidth / 2;
    }
};

enum class Axis { X, Z };

// Which way traffic runs on a street: both ways, or one way toward growing or shrinking
// coordinates along it.
enum class Flow { TwoWay, Increasing, Decreasing };

// A straight street over the map's whole length: `along` X lies on street line `line` of z.
struct Road {
    Axis along = Axis::X;
    int line = 0;
    Flow flow = Flow::TwoWay;
};

// Every block carries lotsPerSide × lotsPerSide buildings with a gap between them; their
// heights are a fixed scatter over [minHeight, minHeight + heightSteps), the same every run.
// Their walls can be climbed and their roofs walked on.
struct BlockBuildings {
    int lotsPerSide = 2;
    float gap = 3;
    float minHeight = 12;
    int heightSteps = 49;
    std::uint32_t scatterSeed = 0; // another seed, another skyline on the same grid
};

// Invisible walls round the ground's edge, tagged "Border": they keep the hero in the map and
// the grapple ignores them.
struct MapBorder {
    float height = 200; // above any glide
    float thickness = 2;
};

struct Sunlight {
    engine::Vector3 eulerAngles{50, -30, 0};
    bool shadows = true;
};

struct MapDefinition {
    MapGrid grid;
    std::vector<Road> roads; // built in this order
    BlockBuildings buildings;
    MapBorder border;
    Sunlight sun;
    engine::Vector3 spawn{};
    // Gem pickups; a pickup's place in this list is its index, which the profile keeps for
    // the day, so a map appends new ones and never reorders them.
    std::vector<engine::Vector3> gems;
    int maxGem = 10; // pickups on offer per day
};

} // namespace content
