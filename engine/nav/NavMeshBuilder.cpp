/*
 * Bakes colliders without a rigidbody into a tiled Detour navigation mesh. GatherInput flattens
 * them into one triangle list with an area per triangle, and BuildAll sizes the tile grid from its
 * bounds, runs BuildTileData for the tiles in parallel and joins the results one by one.
 * RebuildTilesTouching later redoes just the tiles near a change. Those rebuilds read the same
 * `input`, `built` settings and grid sizes as the full build, so BuildAll has to come first and
 * these must stay unchanged in between for tiles to line up.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/internal/NavInternals.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace engine {

namespace {

// Recast frees each structure with its own function; the overloads let one deleter serve them all.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T> using RcPtr = std::unique_ptr<T, RecastDeleter>;

// Adds one triangle; walkable areas keep their area only where the slope allows it.
void AddTriangle(detail::NavInput& in, const Vector3& a, const Vector3& b, const Vector3& c,
                 unsigned char area, float minUpDot) {
    // Triangles share no vertices: each appends nine floats and three indices, so the next index
    // is the float count divided by three.
    const int base = int(in.vertices.size() / 3);
    for (const Vector3& v : {a, b, c}) {
        in.vertices.push_back(v.x);
        in.vertices.push_back(v.y);
        in.vertices.push_back(v.z);
    }
    in.triangles.push_back(base);
    in.triangles.push_back(base + 1);
    in.triangles.push_back(base + 2);
    const Vector3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // The test on `len` rejects zero-area triangles before the division. With a 45 degree limit
    // minUpDot is about 0.707: a 30 degree ramp gives 0.866 and stays walkable, while an underside
    // gives -1 and blocks.
    const bool flatEnough = len > 0 && n.y / len > minUpDot;
    in.areas.push_back(area != RC_NULL_AREA && flatEnough ? area : RC_NULL_AREA);
}

// A box as twelve triangles wound to face outwards (Recast reads upward faces as floors).
void AddBox(detail::NavInput& in, const Vector3& c, const glm::mat3& axes, const Vector3& h,
            unsigned char area, float minUpDot) {
    for (int axis = 0; axis < 3; ++axis) {
        for (float s : {-1.0f, 1.0f}) {
            // The other two axes follow in cyclic order, so for right-handed axes du x dv points
            // along +axis. Faces with s = 1 are then wound outwards already, and those with s = -1
            // get two corners swapped below.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const Vector3 mid = c + axes[axis] * (h[axis] * s);
            const Vector3 du = axes[u] * h[u], dv = axes[v] * h[v];
            Vector3 q[4] = {mid - du - dv, mid + du - dv, mid + du + dv, mid - du + dv};
            const Vector3 outward = axes[axis] * s;
            if (glm::dot(glm::cross(q[1] - q[0], q[2] - q[0]), outward) < 0) std::swap(q[1], q[3]);
            AddTriangle(in, q[0], q[1], q[2], area, minUpDot);
            AddTriangle(in, q[0], q[2], q[3], area, minUpDot);
        }
    }
}

void AddMesh(detail::NavInput& in, const MeshCollider& m, unsigned char area, float minUpDot) {
    const auto& mesh = m.Mesh();
    const int n = mesh->TriangleCount();
    // Meshes come wound either way: a closed one is turned so its faces point out, an open
    // one so most of it faces up.
    double volume = 0, up = 0;
    // The winding is decided for the mesh as a whole, so the triangles are walked once to sum and
    // again to add them.
    for (int i = 0; i < n; ++i) {
        Vector3 a, b, c;
        m.WorldTriangle(i, a, b, c);
        volume += glm::dot(a, glm::cross(b, c));
        up += glm::cross(b - a, c - a).y;
    }
    const bool closed = std::abs(volume) > 1e-6;
    const bool flip = closed ? volume < 0 : up < 0;
    for (int i = 0; i < n; ++i) {
        Vector3 a, b, c;
        m.WorldTriangle(i, a, b, c);
        // Swapping two corners reverses the normal that AddTriangle compares with up.
        if (flip)
            AddTriangle(in, a, c, b, area, minUpDot);
        else
            AddTriangle(in, a, b, c, area, minUpDot);
    }
}

// The smallest power of two not below v: 35 gives 64, and both 0 and 1 give 1.
unsigned NextPow2(unsigned v) {
    unsigned p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

// Rounds down, which is exact for the powers of two it is given here: 64 gives 6.
int Log2(unsigned v) {
    int r = 0;
    while (v >>= 1)
        ++r;
    return r;
}

} // namespace

void NavigationWorld::Impl::GatherInput() {
    input.Clear();
    auto* physics = Engine::Get().FindSystem<PhysicsWorld>();
    if (!physics) return;
    const NavMeshBuildSettings& s = owner.settings;
    // Capping the slope below 90 degrees keeps the threshold above zero, so vertical faces cannot
    // pass as floor.
    const float minUpDot = std::cos(glm::radians(std::clamp(s.agentMaxSlope, 0.0f, 89.9f)));
    bool first = true;
    for (Collider* c : physics->Colliders()) {
        if (c->IsTrigger() || !c->IsActiveAndEnabled() || c->AttachedRigidbody()) continue;
        int area = c->NavArea();
        // Unmarked colliders are either left out or, when the setting asks for it, kept as
        // obstacles.
        if (area == navareas::None && !s.unmarkedCollidersBlock) continue;
        if (area < navareas::None || area >= 15) {
            Log::Warning("collider on \"{}\" has navigation area {}, which does not exist; it only blocks",
                         c->GetGameObject().Name(), area);
            area = navareas::NotWalkable;
        }
        const bool walkable = area != navareas::None && area != navareas::NotWalkable;
        const unsigned char rcArea = walkable ? detail::ToRecastArea(area) : RC_NULL_AREA;
        detail::NavSource src;
        // `areas` has one entry per triangle, so its size is the index of the next triangle. Each
        // source owns a contiguous run, which lets tiles rasterize sources separately.
        src.firstTriangle = int(input.areas.size());
        src.bounds = c->GetBounds();
        if (c->Kind() == ColliderKind::Box) {
            const auto& box = static_cast<const BoxCollider&>(*c);
            const Transform& t = c->GetTransform();
            const glm::mat3 axes = glm::mat3_cast(t.Rotation());
            // The local centre is scaled first and then rotated; the other order would misplace it
            // under uneven scale.
            const Vector3 centre = t.Position() + axes * (box.Center() * t.LossyScale());
            AddBox(input, centre, axes, box.WorldHalfExtents(), rcArea, minUpDot);
        } else if (c->Kind() == ColliderKind::Mesh) {
            const auto& mesh = static_cast<const MeshCollider&>(*c);
            if (!mesh.Mesh() || !mesh.Mesh()->IsValid()) continue;
            AddMesh(input, mesh, rcArea, minUpDot);
        } else {
            // Other shapes are approximated by their world-aligned bounds: a sphere of radius 1
            // becomes a 2 x 2 x 2 box with a flat top.
            AddBox(input, src.bounds.center, glm::mat3(1.0f), src.bounds.extents, rcArea, minUpDot);
        }
        src.triangleCount = int(input.areas.size()) - src.firstTriangle;
        // Sources without triangles are dropped before they can stretch the world bounds and with
        // them the tile grid.
        if (src.triangleCount == 0) continue;
        input.anyWalkable |= walkable;
        input.sources.push_back(src);
        // The first source kept sets the bounds outright, so whatever they held before has no
        // influence.
        input.min = first ? src.bounds.Min() : glm::min(input.min, src.bounds.Min());
        input.max = first ? src.bounds.Max() : glm::max(input.max, src.bounds.Max());
        first = false;
    }
}

bool NavigationWorld::Impl::BuildAll() {
    // The settings are copied so that later single-tile rebuilds match this build even if the
    // owner's settings change meanwhile.
    built = owner.settings;
    if (!input.anyWalkable) return false;
    const NavMeshBuildSettings& s = built;
    tileWorldSize = float(std::max(8, s.tileSize)) * s.cellSize;
    // Partial tiles round up: 64 cells of 0.25 make a 16-unit tile, and a world 100 units wide
    // needs 7. A flat extent still gets one.
    tilesX = std::max(1, int(std::ceil((input.max.x - input.min.x) / tileWorldSize)));
    tilesZ = std::max(1, int(std::ceil((input.max.z - input.min.z) / tileWorldSize)));
    const unsigned tiles = unsigned(tilesX) * unsigned(tilesZ);
    // Tile and polygon indices share 22 bits of a 32-bit polygon reference, leaving the 10 salt
    // bits Detour insists on. A 7 x 5 grid has 35 tiles, rounded to 64, so 6 bits go to tiles and
    // 16 to polygons, 65536 per tile. At the limit of 14 bits, 256 polygons per tile remain.
    const int tileBits = Log2(NextPow2(tiles));
    if (tileBits > 14) {
        Log::Error("navigation mesh: the world needs {} tiles, more than 16384; raise cellSize or tileSize",
                   tiles);
        return false;
    }
    dtNavMeshParams params{};
    params.orig[0] = input.min.x;
    params.orig[1] = input.min.y;
    params.orig[2] = input.min.z;
    params.tileWidth = tileWorldSize;
    params.tileHeight = tileWorldSize;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    mesh.reset(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        Log::Error("navigation mesh: Detour refused the mesh parameters");
        mesh.reset();
        return false;
    }
    // Tiles are independent until they join the mesh: build them on every core.
    std::vector<detail::TileData> results(tiles);
    // The counter hands each index to one thread, and each thread writes just that slot of
    // `results`, so no lock is needed. BuildTileData is const and reads shared input, which must
    // not change until the join.
    std::atomic<unsigned> next{0};
    const auto work = [&] {
        for (unsigned i = next++; i < tiles; i = next++)
            results[i] = BuildTileData(int(i % unsigned(tilesX)), int(i / unsigned(tilesX)));
    };
    // hardware_concurrency may report 0, hence the lower bound of 1. The calling thread is one of
    // the workers, so the loop below starts at 1.
    const unsigned workers = std::min(tiles, std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    std::vector<std::thread> pool;
    for (unsigned i = 1; i < workers; ++i)
        pool.emplace_back(work);
    work();
    for (std::thread& t : pool)
        t.join();
    // Joining a tile links it to its neighbours inside the shared mesh, so this is left to one
    // thread after the workers finish.
    for (detail::TileData& t : results)
        AddTile(t);
    query.reset(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), 4096))) {
        Log::Error("navigation mesh: could not set up its queries");
        // Both are dropped together, so a failed build does not leave a mesh without its query.
        query.reset();
        mesh.reset();
        return false;
    }
    return true;
}

void NavigationWorld::Impl::BuildTile(int tx, int tz) {
    // Detour refuses a tile where one already sits, so the old one goes first. If the rebuild
    // yields nothing, the place stays empty.
    if (dtTileRef old = mesh->getTileRefAt(tx, tz, 0)) mesh->removeTile(old, nullptr, nullptr);
    AddTile(BuildTileData(tx, tz));
}

void NavigationWorld::Impl::AddTile(detail::TileData tile) {
    if (!tile.data) return;
    // The mesh takes ownership of the data, and frees it with the tile, only when adding succeeds;
    // on failure it must be freed here.
    if (dtStatusFailed(mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) dtFree(tile.data);
}

detail::TileData NavigationWorld::Impl::BuildTileData(int tx, int tz) const {
    const NavMeshBuildSettings& s = built;
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the voxel agent is no more capable than
    // the real one. With ch 0.3 and cs 0.2, height 2 gives 7 cells, climb 0.4 gives 1 and radius
    // 0.5 gives 3.
    cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = int(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = s.maxSimplificationError;
    // The settings are side lengths in cells while Recast wants areas: 8 becomes 64.
    cfg.minRegionArea = s.minRegionSize * s.minRegionSize;
    cfg.mergeRegionArea = s.mergeRegionSize * s.mergeRegionSize;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = std::max(8, s.tileSize);
    // The border lets a tile see geometry past its edges, so erosion and regions there agree with
    // the neighbouring tile. A radius of 3 cells gives 6, and a 64-cell tile is voxelized 76 cells
    // wide.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    // The box is the tile plus its border. With 16-unit tiles, 0.25 cells and a border of 5, tile
    // 1 runs from 14.75 to 33.25 past the world's minimum, which is 74 cells. Height spans the
    // whole world, as tiles divide x and z alone.
    cfg.bmin[0] = input.min.x + float(tx) * tileWorldSize - float(cfg.borderSize) * cfg.cs;
    cfg.bmin[1] = input.min.y;
    cfg.bmin[2] = input.min.z + float(tz) * tileWorldSize - float(cfg.borderSize) * cfg.cs;
    cfg.bmax[0] = input.min.x + float(tx + 1) * tileWorldSize + float(cfg.borderSize) * cfg.cs;
    cfg.bmax[1] = input.max.y;
    cfg.bmax[2] = input.min.z + float(tz + 1) * tileWorldSize + float(cfg.borderSize) * cfg.cs;

    rcContext ctx(false);
    RcPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return {};
    const int vertexCount = int(input.vertices.size() / 3);
    bool any = false;
    for (const detail::NavSource& src : input.sources) {
        const Vector3 mn = src.bounds.Min(), mx = src.bounds.Max();
        if (mx.x < cfg.bmin[0] || mn.x > cfg.bmax[0] || mx.z < cfg.bmin[2] || mn.z > cfg.bmax[2]) continue;
        // Triangle indices count from the start of the shared vertex array, so the whole array is
        // passed while triangles and areas begin at this source's run.
        rcRasterizeTriangles(
            &ctx, input.vertices.data(), vertexCount, &input.triangles[size_t(src.firstTriangle) * 3],
            &input.areas[size_t(src.firstTriangle)], src.triangleCount, *solid, cfg.walkableClimb);
        any = true;
    }
    if (!any) return {};
    // The order matters: the first filter can mark low obstacles walkable again, and the two after
    // it still remove those at ledges or under low ceilings.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return {};
    // The voxel spans are no longer needed, and up to eight workers may each hold a set, so they
    // are freed early.
    solid.reset();
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return {};
    // Carving follows erosion, so a carve removes its own box without an added agent radius.
    for (const detail::Carve& c : carves) {
        const Vector3 mn = c.bounds.Min(), mx = c.bounds.Max();
        const float bmin[3] = {mn.x, mn.y, mn.z}, bmax[3] = {mx.x, mx.y, mx.z};
        rcMarkBoxArea(&ctx, bmin, bmax, RC_NULL_AREA, *chf);
    }
    // The region step grows regions from this distance field, so it has to exist first.
    if (!rcBuildDistanceField(&ctx, *chf)) return {};
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return {};

    RcPtr<rcContourSet> contours(rcAllocContourSet());
    if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) return {};
    if (contours->nconts == 0) return {};
    RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) return {};
    RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return {};
    // Detour indexes a tile's vertices with 16 bits and reserves 0xffff, so a larger tile is given
    // up as empty.
    if (pmesh->npolys == 0 || pmesh->nverts >= 0xffff) return {};
    for (int i = 0; i < pmesh->npolys; ++i) {
        const int area = detail::FromRecastArea(pmesh->areas[i]);
        // The flag bit matches the area masks used in queries: area 3 sets the value 8. Areas
        // outside 0 to 15 get no bit, so no mask selects them.
        pmesh->flags[i] = area >= 0 && area < 16 ? static_cast<unsigned short>(1u << area) : 0;
    }

    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    // Detour takes these in world units, unlike the cell counts in cfg.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    p.tileX = tx;
    p.tileY = tz;
    p.tileLayer = 0;
    // These bounds come from the polygon mesh because Recast has already trimmed the border off
    // them; those in cfg still include it and would shift the tile.
    std::copy(pmesh->bmin, pmesh->bmin + 3, p.bmin);
    std::copy(pmesh->bmax, pmesh->bmax + 3, p.bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    detail::TileData tile;
    if (!dtCreateNavMeshData(&p, &tile.data, &tile.size)) return {};
    return tile;
}

void NavigationWorld::Impl::RebuildTilesTouching(const Bounds& b) {
    if (!mesh || tileWorldSize <= 0) return;
    // This is the border of BuildTileData in world units: a change just outside a tile still
    // affects it. With radius 0.5 and 0.25 cells the margin is 1.25, so a box from 15 to 15.5
    // redoes 16-unit tiles 0 and 1.
    const float margin = float(int(std::ceil(built.agentRadius / built.cellSize)) + 3) * built.cellSize;
    const Vector3 mn = b.Min() - Vector3(margin), mx = b.Max() + Vector3(margin);
    // Clamping to the grid leaves an empty range for a box wholly outside it: far to the left x1
    // is negative while x0 is 0, and nothing is rebuilt.
    const int x0 = std::max(0, int(std::floor((mn.x - input.min.x) / tileWorldSize)));
    const int x1 = std::min(tilesX - 1, int(std::floor((mx.x - input.min.x) / tileWorldSize)));
    const int z0 = std::max(0, int(std::floor((mn.z - input.min.z) / tileWorldSize)));
    const int z1 = std::min(tilesZ - 1, int(std::floor((mx.z - input.min.z) / tileWorldSize)));
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
            BuildTile(x, z);
}

} // namespace engine
