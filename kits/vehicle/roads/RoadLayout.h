#pragma once
// A road network as plain data, which BuildRoadNetwork turns into scene objects: the junctions,
// and the paths between them with their node positions. A map's content code fills one from its
// own description of the streets.
#include "engine/core/Math.h"
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace kits {

class RoadNetwork;

struct RoadLayout {
    struct Junction {
        std::string name;
        engine::Vector3 position{0, 0, 0};
    };
    struct Path {
        std::string name;
        std::vector<engine::Vector3> points; // node positions from node 1 on; at least 2
        int start = -1, end = -1;            // junctions before the first point and after the last
        bool oneWay = false;                 // traffic from start to end only
        float widthDistance = 3;             // usable half-width at its nodes
        float laneWidth = 7;                 // width of one direction's lane
    };

    std::vector<Junction> junctions;
    std::vector<Path> paths;
    int nodeLayer = 0;        // the layer of the nodes' trigger spheres, which spawners look for
    float nodeRadius = 1;     // of those spheres
    float turnLookahead = 60; // how far along the road a node's turn ahead looks
    float bucketSize = 32;    // cells of the spawn-candidate grid
};

// Builds the network under `parent` (a scene root when null) as an object named `name`, with its
// cycler and a hidden debug view. A path that names a junction that does not exist, or has
// fewer than two points, is logged and left out; a junction with more than four exits keeps the
// first four (logged).
RoadNetwork& BuildRoadNetwork(const RoadLayout& layout, engine::Transform* parent = nullptr,
                              const std::string& name = "RoadNetwork");

} // namespace kits
