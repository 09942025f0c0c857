#pragma once
// Questions about the navigation mesh of the loaded scenes: the nearest walkable point and
// paths between points. Areas are the navareas of engine/physics/Collider.h; an area mask has
// bit n for area n.
#include "engine/core/Math.h"
#include <limits>
#include <string_view>
#include <vector>

namespace engine {

struct NavMeshHit {
    Vector3 position{0, 0, 0};
    Vector3 normal{0, 1, 0};
    float distance = std::numeric_limits<float>::infinity();
    int mask = 0; // the bit of the area found
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    void Clear() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
    float Length() const;
};

class NavMesh {
public:
    static constexpr int AllAreas = -1;
    // The area named "Walkable", "Not Walkable", "Road" or "Pavement"; -1 for anything else.
    static int GetAreaFromName(std::string_view name);
    // The nearest point of the mesh within maxDistance of `position`, on an area in the mask.
    static bool SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance, int areaMask);
    // Corners of the path from one point to another. A path that cannot reach the target ends
    // as near it as it can and is partial; both count as found.
    static bool CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path);
    static void SetAreaCost(int area, float cost);
    static float GetAreaCost(int area);
};

} // namespace engine
