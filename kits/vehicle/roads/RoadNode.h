#pragma once
// One point of a road path, the node a driver steers for. It links to its neighbours along the
// path (the first and last link to junctions), carries the road's width, the traffic mode its
// light sets, its state and mode labels, and its number along the path as its object's name.
// Its object holds a trigger sphere on the node layer for spawners' overlap queries, and faces
// the way a spawner sets a car down: toward the previous node on a two-way path (a car bound the
// other way is turned about), toward the next on a one-way path.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "kits/vehicle/roads/RoadTypes.h"
#include <string>

namespace kits {

class RoadJunction;
class RoadPath;

class RoadNode : public engine::Component {
public:
    engine::Ref<engine::Transform> previousNode, nextNode;
    // Usable half-width of the road: how far from the node line a car may keep.
    float widthDistance = 3;
    // Width one direction drives in: half the road when two-way, all of it when one-way.
    float laneWidth = 7;
    TrafficMode trafficMode = TrafficMode::Go;
    std::string stateLabel; // roadlabels::NextPoint or PreviousPoint where a light halts traffic
    std::string modeLabel{roadlabels::TwoWay};
    TurnAhead turnTowardNext, turnTowardPrevious;

    engine::Ref<RoadPath> path;
    // The junction whose light sets trafficMode; null where no light stands.
    engine::Ref<RoadJunction> signalJunction;
    int graphNode = -1; // this node in the network's graph

    bool IsOneWay() const { return modeLabel == roadlabels::OnWay; }
    // The object's name read as a number: 1 for the first node of its path. 0 when unreadable.
    int Number() const;
    const TurnAhead& TurnToward(bool next) const { return next ? turnTowardNext : turnTowardPrevious; }
};

} // namespace kits
