#pragma once
// The short account a headless run prints at its end for whoever started it: the scenes it
// went through, the adverts, what the hero did, the profile, what happened to the save files
// and where the save file is. Each
// line is a topic, then `key number` pairs split by commas.
#include "game/core/SaveStore.h"
#include <string>

namespace engine {
class Engine;
}

namespace app {

class AutoplayDirector;
struct HeroCounts;
struct TraversalCounts;
struct VehicleCounts;

std::string DescribeRun(engine::Engine& engine, const AutoplayDirector* director);
// "  hero:      walked 23.4 m, jumps 2, shots 5, hits 3" and its line end.
std::string HeroLine(const HeroCounts& hero);
// "  traversal: double jumps 1, hook throws 2, hook pulls 1, climbs 1, glides 1, highest 18.2 m"
std::string TraversalLine(const TraversalCounts& t);
// "  vehicles:  entered 1, driven 412 m, top speed 61 km/h, destroyed 1" and its line end.
std::string VehiclesLine(const VehicleCounts& v);
// "  save:      written 5, backups 4, aside 0, restored 0, repaired 0" and its line end.
std::string SaveLine(const game::SaveStore::Tally& save);

} // namespace app
