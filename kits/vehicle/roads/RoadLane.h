#pragma once
// One way a car may drive from one point of the network to the next: a directed edge of the
// network's graph, between two nodes of a path or between a path end and its junction.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace kits {

class RoadPath;

struct RoadLane {
    int from = -1, to = -1; // graph points
    engine::Ref<engine::Transform> start, end;
    engine::Ref<RoadPath> path;
    engine::Vector3 direction{0, 0, 1}; // level, unit length
    float length = 0;
    float width = 7; // the width this direction drives in
    bool oneWay = false;
    bool towardNext = true; // along the path's next links (from node 1 on), else its previous links
};

} // namespace kits
