#pragma once
// The pavement walks of a map, generated from its block grid: a ring of waypoints round every
// block just inside its kerb, linked along each side and over the street at each corner to the
// facing corners, so a walker can go round a block or cross to the next.
#include "kits/character/ai/WaypointArea.h"
#include <vector>

namespace content {

struct MapDefinition;

struct PavementTuning {
    float kerbInset = 1.0f; // walkers keep this far in from the street's edge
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
