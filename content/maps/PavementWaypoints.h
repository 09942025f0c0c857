#pragma once
// The pavement walks of a map, generated from its block grid: a ring of waypoints round every
// block just inside its kerb, linked along each side and over the street at each corner to the
// facing corners, so a walker can go round a block or cross to the next. Along a side they stand
// before the middle of each building's face and at each alley's mouth, the spots the street
// furniture leaves clear.
#include "kits/character/ai/WaypointArea.h"
#include <vector>

namespace content {

struct MapDefinition;

struct PavementTuning {
    // Walkers keep this far in from the street's edge: mid-pavement, as far from the walls as
    // from the kerb.
    float kerbInset = 0.75f;
    // Corners, where walkers wait to cross, sit right at the kerb, clear of the light poles that
    // stand a little way back along it.
    float cornerInset = 0.3f;
    float spacing = 10;  // largest gap between waypoints along a side
    float spread = 0.3f; // walkers aim this far round a waypoint, not all at one spot
};

// The waypoints and links of a map, as points and pairs of their indices.
struct PavementLayout {
    std::vector<engine::Vector3> points;
    std::vector<std::pair<int, int>> links;
};

PavementLayout MapPavementLayout(const MapDefinition& map, const PavementTuning& tuning = {});

// The map's "PedestrianWaypoints" in the scene being made.
kits::WaypointArea& BuildPavementWaypoints(const MapDefinition& map, const PavementTuning& tuning = {});

} // namespace content
