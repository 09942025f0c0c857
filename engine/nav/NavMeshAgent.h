#pragma once
// Moves its object over the navigation mesh towards a destination, avoiding other agents and
// obstacles. The agent sits on the mesh at its transform's position when enabled; moving the
// transform by hand warps it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"
#include <cstdint>

namespace engine {

class NavMeshAgent : public Component {
public:
    float speed = 3.5f;
    float angularSpeed = 120.0f; // degrees per second
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0.0f; // the transform sits this far above the mesh
    bool updatePosition = true;
    bool updateRotation = true;
    int areaMask = NavMesh::AllAreas;
    int avoidanceQuality = 3; // 0 none … 3 best

    // False, with a log line, when the agent is not on the mesh or the point is far from it.
    bool SetDestination(const Vector3& target);
    Vector3 Destination() const { return destination; }
    void ResetPath();
    bool HasPath() const { return hasPath; }
    // The path to the destination is still being searched.
    bool PathPending() const;
    // Distance along the path to the destination; 0 without a path.
    float RemainingDistance() const;
    bool IsStopped() const { return stopped; }
    // A stopped agent halts where it is and keeps its destination; clearing it walks on.
    void SetStopped(bool stop);
    // Puts the agent at the mesh point nearest `position`; false when there is none near.
    bool Warp(const Vector3& position);
    bool IsOnNavMesh() const { return crowdIndex >= 0; }
    Vector3 Velocity() const;
    Vector3 DesiredVelocity() const;
    Vector3 NextPosition() const;
    bool CalculatePath(const Vector3& target, NavMeshPath& path) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;
    int crowdIndex = -1;
    bool hasPath = false;
    bool stopped = false;
    bool arrived = false;
    Vector3 destination{0, 0, 0};
    std::uint32_t version = 0; // transform version the crowd last wrote
    std::uint64_t paramsKey = 0;
};

} // namespace engine
