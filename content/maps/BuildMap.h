#pragma once
// Makes a map's scene from its definition: ground, streets, climbable buildings, the border and
// the sun, the spawn point and a camera on it, the gem pickups, the stage manager, the hero and
// the HUD.
namespace engine {
class Scene;
}

namespace content {

struct MapDefinition;
struct MapLook;

void BuildMap(engine::Scene& scene, const MapDefinition& map, const MapLook& look);

} // namespace content
