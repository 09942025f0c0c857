#pragma once
// The vehicles a map starts with: a few of every kind parked along its streets, engines off,
// and the population registry that holds the hero and the two cameras the driving switch
// hands between (the spawner that fills the streets with traffic works from it).
namespace engine {
class GameObject;
}

namespace game {
class ExtraPlayerControl;
}

namespace content {

struct MapDefinition;

// After the hero and the HUD are built: the main camera carries both the follow camera and
// the driving camera.
void BuildStreetVehicles(const MapDefinition& map, engine::GameObject& camera,
                         game::ExtraPlayerControl& player);

} // namespace content
