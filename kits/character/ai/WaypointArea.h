#pragma once
// The walks of an area: waypoints, linked where a person may go straight from one to the next
// (along a pavement, over a crossing). AI people wander from a waypoint to one linked to it;
// spawners look for waypoints near a point.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NodeGraph.h"
#include "engine/nav/PointGrid.h"
#include <span>
#include <vector>

namespace engine {
class Random;
}

namespace kits {

class WaypointArea : public engine::Component {
public:
    // A walker aims at a point up to this far around a waypoint, so a crowd does not tread
    // one line.
    float spreadRadius = 0.5f;

    // Returns the new waypoint's index.
    int AddWaypoint(const engine::Vector3& position);
    // A walk both ways. False, logged, for a waypoint that does not exist or a link to itself.
    bool Link(int a, int b);
    void Clear();

    int Count() const { return graph.NodeCount(); }
    bool IsWaypoint(int w) const { return graph.IsNode(w); }
    const engine::Vector3& Position(int w) const { return graph.Position(w); }
    std::span<const engine::Vector3> Positions() const { return positions; }
    int LinkCount(int w) const { return IsWaypoint(w) ? int(graph.OutEdges(w).size()) : 0; }
    bool AreLinked(int a, int b) const { return IsWaypoint(a) && graph.FindEdge(a, b) >= 0; }
    // The waypoints linked to `w`, appended to `out` after clearing it.
    void Neighbours(int w, std::vector<int>& out) const;

    // The waypoint nearest `p`, or -1 when there is none.
    int Nearest(const engine::Vector3& p) const;
    // Waypoints within `radius` of `centre`, appended to `out` after clearing it.
    void Query(const engine::Vector3& centre, float radius, std::vector<int>& out) const;

    // Where to walk on from `current` after coming from `previous`: a random linked waypoint
    // other than the one just left, unless that is the only way on. -1 when `current` has no
    // links (or is no waypoint).
    int NextWaypoint(int current, int previous, engine::Random& random) const;
    // The point a walker heads for at waypoint `w`: somewhere within spreadRadius of it.
    engine::Vector3 PointNear(int w, engine::Random& random) const;
    // The shortest chain of links between two waypoints, both ends included.
    bool FindRoute(int from, int to, std::vector<int>& route);

private:
    void RefreshGrid() const;

    engine::NodeGraph graph;
    std::vector<engine::Vector3> positions;
    mutable engine::PointGrid grid;
    mutable bool gridStale = true;
};

} // namespace kits
