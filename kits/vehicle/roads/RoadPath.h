#pragma once
// A road between two junctions as a row of nodes, numbered from 1. Traffic on a two-way path
// keeps to the right of the node line in both directions; on a one-way path it runs from node 1
// to the last node only and may use the whole width.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "kits/vehicle/roads/RoadTypes.h"
#include <string>
#include <vector>

namespace kits {

class RoadJunction;
class RoadNode;

class RoadPath : public engine::Component {
public:
    std::vector<engine::Ref<RoadNode>> nodes; // in order: nodes[0] is named "1"
    engine::Ref<RoadJunction> start, end;     // before the first node and after the last
    std::string modeLabel{roadlabels::TwoWay};
    float widthDistance = 3;
    float laneWidth = 7;

    bool IsOneWay() const { return modeLabel == roadlabels::OnWay; }
    // From the start junction through every node to the end junction.
    float Length() const;
};

} // namespace kits
