/*
 * Stores points and one-way edges by index and finds the cheapest route between two points with
 * A*. AddEdge also keeps the lowest cost per metre, which FindPath uses to scale its distance
 * estimate. FindPath keeps its working state in members, so a graph can run only one search at a
 * time.
 */
#include "engine/nav/NodeGraph.h"
#include "engine/core/Log.h"
#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {

int NodeGraph::AddNode(const Vector3& position) {
    positions.push_back(position);
    out.emplace_back();
    return NodeCount() - 1;
}

int NodeGraph::AddEdge(int from, int to, float cost) {
    if (!IsNode(from) || !IsNode(to)) {
        Log::Error("node graph: edge {} -> {} names a point that does not exist ({} points)", from, to,
                   NodeCount());
        return -1;
    }
    const float length = glm::distance(Position(from), Position(to));
    if (cost < 0) cost = length;
    if (!std::isfinite(cost)) {
        Log::Error("node graph: edge {} -> {} has no usable cost ({})", from, to, cost);
        return -1;
    }
    if (length > 0) {
        const float perMetre = cost / length;
        // The first edge replaces the starting value of 1, later ones can only lower it: 10 metres
        // at cost 20 gives 2, then 10 metres at cost 5 gives 0.5. Edges of zero length are left
        // out because they would divide by zero.
        costPerMetre = anyEdge ? std::min(costPerMetre, perMetre) : perMetre;
        anyEdge = true;
    }
    edges.push_back({from, to, cost});
    out[size_t(from)].push_back(EdgeCount() - 1);
    return EdgeCount() - 1;
}

void NodeGraph::Clear() {
    positions.clear();
    edges.clear();
    out.clear();
    costPerMetre = 1;
    anyEdge = false;
}

int NodeGraph::FindEdge(int from, int to) const {
    if (!IsNode(from)) return -1;
    for (int e : OutEdges(from))
        if (edges[size_t(e)].to == to) return e;
    return -1;
}

bool NodeGraph::FindPath(int from, int to, std::vector<int>& route, float* cost) {
    route.clear();
    if (cost) *cost = 0;
    if (!IsNode(from) || !IsNode(to)) return false;
    const size_t n = positions.size();
    // The buffers are not cleared between searches: an entry in seen or closed counts only if it
    // equals the current search number. New entries get 0, which is never a current number.
    if (best.size() < n) {
        best.resize(n);
        cameBy.resize(n);
        seen.resize(n, 0);
        closed.resize(n, 0);
    }
    if (++search == 0) { // the stamps wrapped: start them over
        std::fill(seen.begin(), seen.end(), 0u);
        std::fill(closed.begin(), closed.end(), 0u);
        search = 1;
    }
    const Vector3 goal = Position(to);
    auto estimate = [&](int node) { return glm::distance(Position(node), goal) * costPerMetre; };
    // A min-heap on (estimated total, point); the point breaks ties, so the order never varies.
    open.clear();
    open.emplace_back(estimate(from), from);
    best[size_t(from)] = 0;
    cameBy[size_t(from)] = -1;
    seen[size_t(from)] = search;
    const auto later = std::greater<std::pair<float, int>>();
    while (!open.empty()) {
        std::pop_heap(open.begin(), open.end(), later);
        const int node = open.back().second;
        open.pop_back();
        // A point is pushed again when a cheaper way to it turns up; its older, dearer entries are
        // dropped here.
        if (closed[size_t(node)] == search) continue;
        closed[size_t(node)] = search;
        // The search ends when the goal is taken from the heap, not when first reached, as a
        // cheaper way could still appear until then.
        if (node == to) break;
        for (int e : OutEdges(node)) {
            const Edge& edge = edges[size_t(e)];
            const size_t next = size_t(edge.to);
            if (closed[next] == search) continue;
            const float g = best[size_t(node)] + edge.cost;
            if (seen[next] == search && g >= best[next]) continue;
            seen[next] = search;
            best[next] = g;
            cameBy[next] = e;
            open.emplace_back(g + estimate(edge.to), edge.to);
            std::push_heap(open.begin(), open.end(), later);
        }
    }
    if (closed[size_t(to)] != search) return false;
    // cameBy holds edges, so each step back goes through the edge's start. With from equal to to,
    // the route is that one point at cost 0.
    for (int node = to; node != from; node = edges[size_t(cameBy[size_t(node)])].from)
        route.push_back(node);
    route.push_back(from);
    std::reverse(route.begin(), route.end());
    if (cost) *cost = best[size_t(to)];
    return true;
}

} // namespace engine
