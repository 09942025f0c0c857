#pragma once
// The road network of a map, generated from its streets: a path of nodes along the centre line
// of every stretch of street between two crossings, a junction at every crossing (and at a
// street end that meets none), traffic-light heads and stop barriers where roads cross.
#include "kits/vehicle/roads/RoadLayout.h"

namespace kits {
class RoadNetwork;
}

namespace content {

struct MapDefinition;

// How the streets of a map become roads.
struct RoadTuning {
    float nodeHeight = 0.5f;   // above the street surface
    float nodeSpacing = 15;    // largest gap between the nodes of a path
    float stopGap = 4;         // from the crossing's edge back to the last node before it
    float kerbMargin = 2;      // a two-way lane keeps this far off the kerb
    float oneWayMargin = 1.5f; // a one-way street keeps this far off both kerbs
};

kits::RoadLayout MapRoadLayout(const MapDefinition& map, const RoadTuning& tuning = {});

// Builds the map's network in the scene being made, with a light head and a stop barrier facing
// each approach of every signalled crossing.
kits::RoadNetwork& BuildRoadNetwork(const MapDefinition& map, const RoadTuning& tuning = {});

} // namespace content
