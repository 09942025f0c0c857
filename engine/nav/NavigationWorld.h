#pragma once
// The navigation of the engine: a mesh built from the static colliders marked with a
// navigation area when a scene loads, path and nearest-point queries, and a crowd that moves
// the agents every frame after the updates. One per engine: NavigationWorld::Get().
#include "engine/core/EngineSystem.h"
#include "engine/nav/NavMesh.h"
#include <memory>

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;

struct NavMeshBuildSettings {
    float cellSize = 0.4f;
    float cellHeight = 0.2f;
    float agentHeight = 1.8f;
    float agentRadius = 0.4f;
    float agentMaxClimb = 0.45f;
    float agentMaxSlope = 45.0f; // degrees
    int tileSize = 64;           // cells along a tile's side
    float maxEdgeLength = 12.0f;
    float maxSimplificationError = 1.3f;
    int minRegionSize = 8; // cells along the side of the smallest island kept
    int mergeRegionSize = 20;
    // Static colliders without an area still block the mesh (buildings, walls).
    bool unmarkedCollidersBlock = true;
    int maxAgents = 512;
    float maxAgentRadius = 3.0f;
};

class NavigationWorld : public EngineSystem {
public:
    NavigationWorld();
    ~NavigationWorld() override;
    static NavigationWorld& Get();

    NavMeshBuildSettings settings;

    // Builds the mesh from the physics world's static colliders. False, and no mesh, when no
    // collider is marked walkable.
    bool Build();
    void Clear();
    bool HasMesh() const;
    int TileCount() const;

    bool SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance, int areaMask);
    bool CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path);
    void SetAreaCost(int area, float cost);
    float AreaCost(int area) const;

    void OnSceneLoaded(Scene&) override;
    void OnSceneUnloading(Scene&) override;
    void OnPostUpdate() override; // obstacles, then the crowd, then the agents' transforms
    // One crowd update of `dt` seconds; OnPostUpdate calls it with the frame time.
    void Update(float dt);

    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    void Register(NavMeshObstacle& obstacle);
    void Unregister(NavMeshObstacle& obstacle);

    struct Impl;
    Impl& Internals() { return *impl; }

private:
    // Builds on first use when no scene load has done it.
    void EnsureBuilt();
    std::unique_ptr<Impl> impl;
    bool attempted = false;
};

} // namespace engine
