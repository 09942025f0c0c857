#pragma once
// The road network of a scene: its paths, nodes, junctions and lanes, the graph drivers route
// on, and the grid of nodes spawners search. Built by BuildRoadNetwork; its parts are scene
// objects, so drivers follow the node transforms directly and the network answers the questions
// that span many of them.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/nav/NodeGraph.h"
#include "engine/nav/PointGrid.h"
#include "kits/vehicle/roads/RoadLane.h"
#include <vector>

namespace kits {

class RoadJunction;
class RoadNode;
class RoadPath;

class RoadNetwork : public engine::Component {
public:
    const std::vector<engine::Ref<RoadPath>>& Paths() const { return paths; }
    const std::vector<engine::Ref<RoadNode>>& Nodes() const { return nodes; }
    const std::vector<engine::Ref<RoadJunction>>& Junctions() const { return junctions; }
    const std::vector<RoadLane>& Lanes() const { return lanes; } // lane i is graph edge i
    const engine::NodeGraph& Graph() const { return graph; }

    // Road nodes (not junctions) within `radius` of `centre`, from the grid's cells around it.
    void NodesWithin(const engine::Vector3& centre, float radius, std::vector<RoadNode*>& out) const;
    RoadNode* NearestNode(const engine::Vector3& centre) const;

    // The graph point of a node or junction transform, or -1; and back.
    int GraphPoint(const engine::Transform& place) const;
    engine::Transform* PlaceAt(int graphPoint) const;
    // The lane from one place to the next, or null when none runs that way.
    const RoadLane* LaneBetween(const engine::Transform& from, const engine::Transform& to) const;

    // The shortest drive along the lanes, both ends included (nodes and junctions). False, with
    // `route` empty, when the places are not on this network or no lane leads there.
    bool FindRoute(const engine::Transform& from, const engine::Transform& to,
                   std::vector<engine::Transform*>& route, float* length = nullptr);

private:
    friend class RoadNetworkBuilder;
    std::vector<engine::Ref<RoadPath>> paths;
    std::vector<engine::Ref<RoadNode>> nodes;
    std::vector<engine::Ref<RoadJunction>> junctions;
    std::vector<RoadLane> lanes;
    std::vector<engine::Ref<engine::Transform>> places; // by graph point
    engine::NodeGraph graph;
    engine::PointGrid nodeGrid; // point i is nodes[i]
    mutable std::vector<int> found;
    std::vector<int> routePoints;
};

} // namespace kits
