#pragma once
// People on a map's pavements: its pavement waypoints, the hero's shots frightening whoever is
// near and the hero as something walkers steer round, and a handful of walkers set down round
// the start so the streets are not empty before anyone else arrives.
namespace engine {
class GameObject;
}

namespace content {

struct MapDefinition;

struct WalkerTuning {
    int count = 8;        // walkers set down
    float reach = 45;     // metres from the start they may be set down
    float shotRange = 25; // the hero's shots frighten people this near him
};

void PopulatePavements(const MapDefinition& map, engine::GameObject& hero, const WalkerTuning& tuning = {});

} // namespace content
