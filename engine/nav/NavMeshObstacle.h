#pragma once
// Something agents go around: by steering around it, or, when carving, by cutting a hole in
// the navigation mesh once it stands still. Disable it to let agents through again.
#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class NavMeshObstacleShape { Capsule, Box };

class NavMeshObstacle : public Component {
public:
    NavMeshObstacleShape shape = NavMeshObstacleShape::Capsule;
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1}; // box
    float radius = 0.5f;   // capsule
    float height = 2.0f;   // capsule
    bool carving = false;
    float carvingMoveThreshold = 0.1f;
    float carvingTimeToStationary = 0.5f;

    // World-space box around the obstacle.
    Bounds GetBounds() const;
    // Radius of the circle agents steer around.
    float SteeringRadius() const;
    Vector3 WorldCenter() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;
    int crowdIndex = -1;
    bool carved = false;
    Bounds carvedBounds;
    Vector3 lastPosition{0, 0, 0};
    float stillTime = 0;
};

} // namespace engine
