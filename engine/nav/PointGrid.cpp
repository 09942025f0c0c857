/*
 * Sorts points into square cells on the ground plane, so that searches look only at nearby cells.
 * Build lays all buckets end to end in items, and starts tells where each begins. Query scans the
 * cells under a circle, while Nearest works outward in rings. Results are indices into the source
 * span, and both searches measure distance in three dimensions although height plays no part in
 * the cells.
 */
#include "engine/nav/PointGrid.h"
#include "engine/core/Log.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
constexpr float kDefaultCell = 16;
// A few points spread over a huge area must not make a grid of millions of empty cells.
constexpr double kMaxCells = 1 << 18;

bool Finite(const Vector3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
} // namespace

void PointGrid::Clear() {
    points.clear();
    starts.clear();
    items.clear();
    columns = rows = 0;
}

void PointGrid::Build(std::span<const Vector3> source, float cellSize) {
    Clear();
    // The negated comparison catches NaN as well as zero and negative sizes.
    if (!(cellSize > 0) || !std::isfinite(cellSize)) {
        Log::Error("point grid: cell size {} is not a positive number; using {}", cellSize, kDefaultCell);
        cellSize = kDefaultCell;
    }
    cell = cellSize;
    points.assign(source.begin(), source.end());
    float maxX = 0, maxZ = 0;
    bool any = false;
    int skipped = 0;
    for (const Vector3& p : points) {
        if (!Finite(p)) {
            ++skipped;
            continue;
        }
        minX = any ? std::min(minX, p.x) : p.x;
        minZ = any ? std::min(minZ, p.z) : p.z;
        maxX = any ? std::max(maxX, p.x) : p.x;
        maxZ = any ? std::max(maxZ, p.z) : p.z;
        any = true;
    }
    if (skipped)
        Log::Error("point grid: {} of {} points are not finite and are left out", skipped, points.size());
    if (!any) return;
    // Doubling the cell cuts the count to about a quarter: 10000 by 10000 units at cell 16 makes
    // 626 by 626, or 391876, which is too many, and cell 32 brings it under 100000. Doubles keep
    // the product from overflowing before the casts to int.
    while ((double(maxX - minX) / cell + 1) * (double(maxZ - minZ) / cell + 1) > kMaxCells)
        cell *= 2;
    columns = int((maxX - minX) / cell) + 1;
    rows = int((maxZ - minZ) / cell) + 1;
    // Counting sort by cell: each bucket keeps its points in index order.
    starts.assign(size_t(columns) * size_t(rows) + 1, 0);
    for (const Vector3& p : points)
        if (Finite(p)) ++starts[size_t(CellZ(p.z)) * size_t(columns) + size_t(CellX(p.x)) + 1];
    // Counts were written one slot late, so the running sum turns them into start positions: cells
    // with 2, 0 and 1 points hold 0, 2, 0, 1 and become 0, 2, 2, 3. The extra last entry closes
    // the final bucket.
    for (size_t c = 1; c < starts.size(); ++c)
        starts[c] += starts[c - 1];
    items.resize(size_t(starts.back()));
    std::vector<int> fill(starts.begin(), starts.end() - 1);
    // Points that are not finite stay in points but get no bucket, so indices still match the
    // source.
    for (int i = 0; i < Count(); ++i) {
        const Vector3& p = points[size_t(i)];
        if (Finite(p)) items[size_t(fill[size_t(CellZ(p.z)) * size_t(columns) + size_t(CellX(p.x))]++)] = i;
    }
}

int PointGrid::CellX(float x) const {
    // Positions off the grid land in the edge cells. The grid must have at least one column, or
    // the limits of the clamp would be reversed.
    return std::clamp(int(std::floor((x - minX) / cell)), 0, columns - 1);
}

int PointGrid::CellZ(float z) const {
    return std::clamp(int(std::floor((z - minZ) / cell)), 0, rows - 1);
}

std::span<const int> PointGrid::Bucket(int cx, int cz) const {
    const size_t c = size_t(cz) * size_t(columns) + size_t(cx);
    return std::span<const int>(items).subspan(size_t(starts[c]), size_t(starts[c + 1] - starts[c]));
}

void PointGrid::Query(const Vector3& centre, float radius, std::vector<int>& out) const {
    out.clear();
    if (columns == 0 || !(radius >= 0) || !Finite(centre)) return;
    // Cells wholly outside the grid hold nothing; clamping keeps the loops on the grid.
    if (centre.x + radius < minX || centre.z + radius < minZ ||
        centre.x - radius > minX + float(columns) * cell || centre.z - radius > minZ + float(rows) * cell)
        return;
    const float r2 = radius * radius;
    const int x0 = CellX(centre.x - radius), x1 = CellX(centre.x + radius);
    const int z0 = CellZ(centre.z - radius), z1 = CellZ(centre.z + radius);
    for (int cz = z0; cz <= z1; ++cz)
        for (int cx = x0; cx <= x1; ++cx)
            for (int i : Bucket(cx, cz)) {
                const Vector3 d = points[size_t(i)] - centre;
                // Hits come out cell by cell, so indices rise within a bucket but not across the
                // whole result.
                if (glm::dot(d, d) <= r2) out.push_back(i);
            }
}

int PointGrid::Nearest(const Vector3& centre) const {
    if (columns == 0 || !Finite(centre)) return -1;
    // Rings of cells outward from the centre's cell (which may lie off the grid). Every point
    // beyond ring k is at least k cells away on the ground, so once the best distance is within
    // that, no further ring can beat it.
    const int ox = int(std::floor((centre.x - minX) / cell));
    const int oz = int(std::floor((centre.z - minZ) / cell));
    // The ring that touches the farthest column or row: with 5 columns and ox at -3, column 4 is 7
    // away, so ring 7 must be visited.
    const int reach =
        std::max({std::abs(ox), std::abs(ox - (columns - 1)), std::abs(oz), std::abs(oz - (rows - 1))});
    int found = -1;
    float best = std::numeric_limits<float>::infinity();
    auto visit = [&](int cx, int cz) {
        if (cx < 0 || cz < 0 || cx >= columns || cz >= rows) return;
        for (int i : Bucket(cx, cz)) {
            const Vector3 d = points[size_t(i)] - centre;
            const float d2 = glm::dot(d, d);
            // Equal distances go to the lower index, so the order in which cells are visited does
            // not decide between them.
            if (d2 < best || (d2 == best && i < found)) best = d2, found = i;
        }
    };
    for (int ring = 0; ring <= reach; ++ring) {
        if (found >= 0) {
            // The centre may sit at the very edge of its cell, so this ring is sure to be only
            // ring - 1 cells away: at ring 3 with cell 16 that is 32, which ends the search if the
            // best point is 30 away.
            const float clear = float(ring - 1) * cell;
            if (clear > 0 && clear * clear >= best) break;
        }
        if (ring == 0) {
            visit(ox, oz);
            continue;
        }
        for (int k = -ring; k <= ring; ++k) {
            visit(ox + k, oz - ring);
            visit(ox + k, oz + ring);
        }
        // The corners were covered by the rows above, so the sides leave them out; ring 1 visits 6
        // cells there and 2 here.
        for (int k = -ring + 1; k <= ring - 1; ++k) {
            visit(ox - ring, oz + k);
            visit(ox + ring, oz + k);
        }
    }
    return found;
}

} // namespace engine
