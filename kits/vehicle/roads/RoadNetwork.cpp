/*
 * Answers spatial and routing questions from the lists the builder filled. Two numberings are in
 * use: the grid returns indexes into nodes, while the graph returns points that index places,
 * where junctions are counted too. GraphPoint and PlaceAt translate between transforms and graph
 * points, and the lane and route queries go through them.
 */
#include "kits/vehicle/roads/RoadNetwork.h"
#include "engine/core/Transform.h"
#include "kits/vehicle/roads/RoadJunction.h"
#include "kits/vehicle/roads/RoadNode.h"

namespace kits {

void RoadNetwork::NodesWithin(const engine::Vector3& centre, float radius,
                              std::vector<RoadNode*>& out) const {
    out.clear();
    // found is a scratch list kept between calls to save allocations, so two queries on one
    // network must not overlap, although the method is const.
    nodeGrid.Query(centre, radius, found);
    for (int i : found)
        if (RoadNode* node = nodes[size_t(i)].Get()) out.push_back(node);
}

RoadNode* RoadNetwork::NearestNode(const engine::Vector3& centre) const {
    const int i = nodeGrid.Nearest(centre);
    return i >= 0 ? nodes[size_t(i)].Get() : nullptr;
}

int RoadNetwork::GraphPoint(const engine::Transform& place) const {
    int point = -1;
    if (const auto* node = place.GetComponent<RoadNode>())
        point = node->graphNode;
    else if (const auto* junction = place.GetComponent<RoadJunction>())
        point = junction->graphNode;
    // A node of another network carries a number too; only our own places count.
    return point >= 0 && size_t(point) < places.size() && places[size_t(point)] == &place ? point : -1;
}

engine::Transform* RoadNetwork::PlaceAt(int point) const {
    return point >= 0 && size_t(point) < places.size() ? places[size_t(point)].Get() : nullptr;
}

const RoadLane* RoadNetwork::LaneBetween(const engine::Transform& from, const engine::Transform& to) const {
    const int edge = graph.FindEdge(GraphPoint(from), GraphPoint(to));
    // An edge number serves directly as a lane index, so lanes must keep the order in which edges
    // were added.
    return edge >= 0 ? &lanes[size_t(edge)] : nullptr;
}

bool RoadNetwork::FindRoute(const engine::Transform& from, const engine::Transform& to,
                            std::vector<engine::Transform*>& route, float* length) {
    // Cleared before the checks, so a failed search leaves no earlier route behind.
    route.clear();
    if (length) *length = 0;
    const int a = GraphPoint(from), b = GraphPoint(to);
    if (a < 0 || b < 0 || !graph.FindPath(a, b, routePoints, length)) return false;
    for (int p : routePoints)
        route.push_back(PlaceAt(p));
    return true;
}

} // namespace kits
