/*
 * Passes mesh queries and area costs on to the NavigationWorld system; path length and area names
 * are worked out here without it.
 */
#include "engine/nav/NavMesh.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/Collider.h"

namespace engine {

float NavMeshPath::Length() const {
    float total = 0;
    // Starting at 1 gives 0 for an empty or one-corner path. Corners (0,0,0), (3,0,4), (3,0,6) add
    // 5 and 2, giving 7.
    for (size_t i = 1; i < corners.size(); ++i)
        total += glm::length(corners[i] - corners[i - 1]);
    return total;
}

// The match is exact, including case. Test for -1 before building a mask, since AllAreas is also
// -1.
int NavMesh::GetAreaFromName(std::string_view name) {
    if (name == "Walkable") return navareas::Walkable;
    if (name == "Not Walkable") return navareas::NotWalkable;
    if (name == "Road") return navareas::Road;
    if (name == "Pavement") return navareas::Pavement;
    return -1;
}

bool NavMesh::SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance, int areaMask) {
    return NavigationWorld::Get().SamplePosition(position, hit, maxDistance, areaMask);
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path) {
    return NavigationWorld::Get().CalculatePath(from, to, areaMask, path);
}

void NavMesh::SetAreaCost(int area, float cost) {
    NavigationWorld::Get().SetAreaCost(area, cost);
}

float NavMesh::GetAreaCost(int area) {
    return NavigationWorld::Get().AreaCost(area);
}

} // namespace engine
