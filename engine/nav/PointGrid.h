#pragma once
// Fixed points bucketed by square cells of the ground plane, so "which points lie within r of p"
// and "which point is nearest" look at the cells around p, never at every point. Spawn spots on
// the roads and pavement waypoints are found this way.
#include "engine/core/Math.h"
#include <span>
#include <vector>

namespace engine {

class PointGrid {
public:
    // Replaces the points; a point keeps its index in `points`. Points that are not finite are
    // left out (logged). A cell size that is not positive falls back to 16 (logged); a grid that
    // would need too many cells gets larger ones.
    void Build(std::span<const Vector3> points, float cellSize);
    void Clear();

    int Count() const { return int(points.size()); }
    float CellSize() const { return cell; }

    // Indices of the points within `radius` of `centre` (a sphere, not a column), appended to
    // `out` after clearing it; cell by cell, the same order on every run.
    void Query(const Vector3& centre, float radius, std::vector<int>& out) const;
    // The index of the nearest point, or -1 when there is none.
    int Nearest(const Vector3& centre) const;

private:
    int CellX(float x) const;
    int CellZ(float z) const;
    std::span<const int> Bucket(int cx, int cz) const;

    std::vector<Vector3> points;
    std::vector<int> starts; // per cell, where its points begin in `items`; one more at the end
    std::vector<int> items;
    float cell = 16;
    float minX = 0, minZ = 0;
    int columns = 0, rows = 0;
};

} // namespace engine
