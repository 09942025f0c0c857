/*
 * Keeps a graph of waypoints with two-way links and answers where to walk next, what lies near a
 * point and how to get from one waypoint to another. Links and routes come from the graph;
 * nearness comes from a grid built lazily over a parallel list of positions.
 */
#include "kits/character/ai/WaypointArea.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include <cmath>
#include <numbers>

namespace kits {

namespace {
// Pavement waypoints lie some metres apart; a cell holds a handful.
constexpr float kGridCell = 16;
} // namespace

int WaypointArea::AddWaypoint(const engine::Vector3& position) {
    // Positions and graph nodes are added and cleared together, so an index found through the grid
    // names the same waypoint in the graph.
    positions.push_back(position);
    gridStale = true;
    return graph.AddNode(position);
}

bool WaypointArea::Link(int a, int b) {
    if (!IsWaypoint(a) || !IsWaypoint(b) || a == b) {
        engine::Log::Error("waypoint area \"{}\": cannot link {} and {} ({} waypoints)",
                           GetGameObject().Name(), a, b, Count());
        return false;
    }
    // Each direction is checked separately, so linking a pair twice adds no double edge that would
    // skew the random choice in NextWaypoint.
    if (graph.FindEdge(a, b) < 0) graph.AddEdge(a, b);
    if (graph.FindEdge(b, a) < 0) graph.AddEdge(b, a);
    return true;
}

void WaypointArea::Clear() {
    graph.Clear();
    positions.clear();
    grid.Clear();
    gridStale = true;
}

void WaypointArea::Neighbours(int w, std::vector<int>& out) const {
    out.clear();
    if (!IsWaypoint(w)) return;
    for (int e : graph.OutEdges(w))
        out.push_back(graph.GetEdge(e).to);
}

void WaypointArea::RefreshGrid() const {
    if (!gridStale) return;
    grid.Build(positions, kGridCell);
    gridStale = false;
}

int WaypointArea::Nearest(const engine::Vector3& p) const {
    RefreshGrid();
    return grid.Nearest(p);
}

void WaypointArea::Query(const engine::Vector3& centre, float radius, std::vector<int>& out) const {
    RefreshGrid();
    grid.Query(centre, radius, out);
}

int WaypointArea::NextWaypoint(int current, int previous, engine::Random& random) const {
    if (!IsWaypoint(current)) return -1;
    const auto edges = graph.OutEdges(current);
    if (edges.empty()) return -1;
    int onward = 0;
    for (int e : edges)
        onward += graph.GetEdge(e).to != previous;
    if (onward == 0) return graph.GetEdge(edges.front()).to; // a dead end: back the way it came
    // Picks among the onward edges only. From links 4, 7, 9 after coming from 7, onward is 2; a
    // pick of 1 passes 4, skips 7 and returns 9.
    int pick = random.Range(0, onward);
    for (int e : edges) {
        const int to = graph.GetEdge(e).to;
        if (to != previous && pick-- == 0) return to;
    }
    return -1;
}

engine::Vector3 WaypointArea::PointNear(int w, engine::Random& random) const {
    if (!IsWaypoint(w)) return {};
    const engine::Vector3& p = Position(w);
    // Written as a negation so that a NaN radius also yields the waypoint itself.
    if (!(spreadRadius > 0)) return p;
    // Uniform over the disc: the square root keeps the middle from crowding.
    const float r = spreadRadius * std::sqrt(random.Value());
    const float a = random.Range(0.0f, 2 * std::numbers::pi_v<float>);
    return p + engine::Vector3(r * std::cos(a), 0, r * std::sin(a));
}

bool WaypointArea::FindRoute(int from, int to, std::vector<int>& route) {
    return graph.FindPath(from, to, route);
}

} // namespace kits
