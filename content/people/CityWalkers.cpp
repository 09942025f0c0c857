/*
 * Readies a map's pavements and the hero for passers-by, then sets down the first few walkers. The
 * hero gets his alarm and obstacle before any template is looked up, so those stay even if no
 * walker can be made. Spots are drawn without repeats from the waypoints near the spawn point, and
 * each walker is linked to the same waypoint area. The pedestrian templates must already be
 * registered under their label.
 */
#include "content/people/CityWalkers.h"
#include "content/PhysicsLayers.h"
#include "content/maps/MapDefinition.h"
#include "content/maps/PavementWaypoints.h"
#include "content/people/Pedestrians.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Layers.h"
#include "kits/character/ai/AIController.h"
#include "kits/character/ai/ShotAlarm.h"
#include <fmt/format.h>
#include <utility>
#include <vector>

namespace content {

void PopulatePavements(const MapDefinition& map, engine::GameObject& hero, const WalkerTuning& tuning) {
    kits::WaypointArea& area = BuildPavementWaypoints(map);
    auto& alarm = hero.AddComponent<kits::ShotAlarm>();
    alarm.shotRange = tuning.shotRange;
    // This is the layer BuildPedestrian puts its people on.
    alarm.layerMask = 1 << layers::Enemy;
    // Walkers steer round the hero instead of walking into him.
    auto& obstacle = hero.AddComponent<engine::NavMeshObstacle>();
    obstacle.radius = 0.4f;
    obstacle.height = 1.8f;
    // Half of the 1.8 height, so the obstacle stands on the hero's origin instead of being centred
    // on it.
    obstacle.center = {0, 0.9f, 0};

    const std::vector<engine::GameObject*> kinds =
        engine::Assets::Shared().LoadTemplatesByLabel(kPedestrianLabel);
    if (kinds.empty()) {
        engine::Log::Error("no pedestrian templates: the pavements stay empty");
        return;
    }
    std::vector<int> spots;
    area.Query(map.spawn, tuning.reach, spots);
    engine::Random& random = engine::Random::Shared();
    // A partial shuffle: the first `count` spots, drawn without repeats.
    const int count = std::min(tuning.count, int(spots.size()));
    // With 20 spots and a count of 8, the last pass (i = 7) draws from 7 to 19. Range must exclude
    // its upper bound, or the index would run past the end.
    for (int i = 0; i < count; ++i)
        std::swap(spots[size_t(i)], spots[size_t(random.Range(i, int(spots.size())))]);
    for (int i = 0; i < count; ++i) {
        engine::GameObject& kind = *kinds[size_t(random.Range(0, int(kinds.size())))];
        const engine::Quaternion facing = engine::QuatFromEuler({0, random.Range(0.0f, 360.0f), 0});
        engine::GameObject* walker = engine::Instantiate(kind, area.Position(spots[size_t(i)]), facing);
        // A failed copy is skipped, not retried, so fewer than count may appear and its number is
        // missing from the names.
        if (!walker) continue;
        walker->SetName(fmt::format("Walker_{}", i));
        if (auto* ai = walker->GetComponent<kits::AIController>()) ai->SetWaypointArea(&area);
    }
}

} // namespace content
