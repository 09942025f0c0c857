#pragma once
// A directed graph of points with a cost on each edge, and the cheapest route between two of its
// points (A*). Road lanes and pavement waypoints are built on it. Searches reuse their buffers,
// so routing on a warm graph allocates nothing.
#include "engine/core/Math.h"
#include <span>
#include <utility>
#include <vector>

namespace engine {

class NodeGraph {
public:
    struct Edge {
        int from = -1;
        int to = -1;
        float cost = 0;
    };

    // Returns the new point's index.
    int AddNode(const Vector3& position);
    // A one-way edge; a negative cost means the distance between its ends. Returns its index, or
    // -1 (logged) for an end that does not exist or a cost that is not a finite number.
    int AddEdge(int from, int to, float cost = -1);
    void Clear();

    int NodeCount() const { return int(positions.size()); }
    int EdgeCount() const { return int(edges.size()); }
    bool IsNode(int node) const { return node >= 0 && node < NodeCount(); }
    const Vector3& Position(int node) const { return positions[size_t(node)]; }
    const Edge& GetEdge(int edge) const { return edges[size_t(edge)]; }
    // Indices of the edges leaving `node`, in the order they were added.
    std::span<const int> OutEdges(int node) const { return out[size_t(node)]; }
    // The edge from one point to another, or -1.
    int FindEdge(int from, int to) const;

    // The cheapest route, both ends included; `cost` gets its total. False, with `route` empty,
    // when either end does not exist or `to` cannot be reached. Equal costs resolve the same way
    // on every run.
    bool FindPath(int from, int to, std::vector<int>& route, float* cost = nullptr);

private:
    std::vector<Vector3> positions;
    std::vector<Edge> edges;
    std::vector<std::vector<int>> out;
    // The lowest cost per metre of any edge: the distance estimate times this never overshoots.
    float costPerMetre = 1;
    bool anyEdge = false;

    std::vector<float> best;
    std::vector<int> cameBy; // the edge that reached each point
    std::vector<unsigned> seen, closed;
    unsigned search = 0;
    std::vector<std::pair<float, int>> open;
};

} // namespace engine
