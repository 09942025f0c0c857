#pragma once
// Private to the .cpp files of engine/nav: the Recast and Detour objects behind the mesh.
#include "engine/core/Bounds.h"
#include "engine/nav/NavigationWorld.h"
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <array>
#include <memory>
#include <vector>

namespace engine {

struct NavMeshDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

namespace detail {

// Triangles of one collider, in world space, ready for rasterising.
struct NavSource {
    Bounds bounds;
    int firstTriangle = 0;
    int triangleCount = 0;
};

struct NavInput {
    std::vector<float> vertices;      // x, y, z
    std::vector<int> triangles;       // three vertex indices each
    std::vector<unsigned char> areas; // Recast area per triangle
    std::vector<NavSource> sources;
    Vector3 min{0, 0, 0}, max{0, 0, 0};
    bool anyWalkable = false;
    void Clear() { *this = NavInput{}; }
};

// A finished tile waiting to join the mesh (Detour frees it once added).
struct TileData {
    unsigned char* data = nullptr;
    int size = 0;
};

// A carved hole: the obstacle's box grown by the agent radius.
struct Carve {
    Bounds bounds;
};

// Recast areas are ours plus one; Recast keeps 0 for "not walkable".
inline unsigned char ToRecastArea(int area) {
    return static_cast<unsigned char>(area + 1);
}
inline int FromRecastArea(unsigned char area) {
    return int(area) - 1;
}

} // namespace detail

struct NavigationWorld::Impl {
    explicit Impl(NavigationWorld& o) : owner(o) { areaCosts.fill(1.0f); }
    NavigationWorld& owner;
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, NavMeshDeleter> query;
    std::unique_ptr<dtCrowd, NavMeshDeleter> crowd;
    detail::NavInput input;
    NavMeshBuildSettings built; // the settings of the current mesh
    int tilesX = 0, tilesZ = 0;
    float tileWorldSize = 0;
    std::array<float, 16> areaCosts{};
    std::vector<int> crowdFilterMasks; // crowd filter slot i serves this area mask
    std::vector<NavMeshAgent*> agents;
    std::vector<NavMeshObstacle*> obstacles;
    std::vector<detail::Carve> carves;
    std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(4096);
    std::vector<float> straight = std::vector<float>(3 * 512);
    std::vector<unsigned char> straightFlags = std::vector<unsigned char>(512);
    std::vector<dtPolyRef> straightRefs = std::vector<dtPolyRef>(512);

    // Building (NavMeshBuilder.cpp).
    void GatherInput();
    bool BuildAll();
    void BuildTile(int tx, int tz);
    detail::TileData BuildTileData(int tx, int tz) const;
    void AddTile(detail::TileData tile);
    void RebuildTilesTouching(const Bounds& b);

    // Queries.
    dtQueryFilter MakeFilter(int areaMask) const;
    int CrowdFilterFor(int areaMask);
    bool Nearest(const Vector3& p, const Vector3& halfExtents, int areaMask, dtPolyRef& ref,
                 Vector3& point) const;
    Vector3 AgentExtents() const;

    // Crowd.
    void CreateCrowd();
    void PlaceAgent(NavMeshAgent& a, const Vector3& at);
    void RemoveAgent(NavMeshAgent& a);
    void PushAgentParams(NavMeshAgent& a, bool force);
    void RequestTarget(NavMeshAgent& a);
    void PlaceObstacle(NavMeshObstacle& o);
    void RemoveObstacle(NavMeshObstacle& o);
    void UpdateCarving(float dt);
};

} // namespace engine
