/*
 * Adds up a run's vehicle figures by watching the hero's DriveVehicle frame by frame; the
 * destroyed count comes from a stored preference instead. Detach lets go of the component but
 * keeps the counts, and the next Update looks it up again through the stage.
 */
#include "app/autoplay/VehicleTally.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Transform.h"
#include "game/core/ExtraStageManager.h"
#include "game/player/ExtraPlayerControl.h"
#include "game/vehicles/DriveVehicle.h"
#include "kits/vehicle/body/VehicleController.h"
#include <algorithm>
#include <glm/geometric.hpp>

namespace app {

void VehicleTally::Detach() {
    drive = nullptr;
    wasDriving = false;
    haveLast = false;
}

void VehicleTally::Update() {
    const engine::Prefs& prefs = engine::Prefs::Shared();
    const int destroyedNow = prefs.GetInt(kDestroyedCounter, 0);
    // A negative value means no base yet. With 12 stored at the first update and 14 now, the run
    // has destroyed 2.
    if (destroyedAtStart < 0) destroyedAtStart = destroyedNow;
    counts.destroyed = std::max(counts.destroyed, destroyedNow - destroyedAtStart);

    if (!drive) {
        const game::ExtraStageManager* stage =
            game::ExtraStageManager::HaveInstance() ? game::ExtraStageManager::Instance() : nullptr;
        if (stage && stage->player) drive = stage->player->GetComponent<game::DriveVehicle>();
        if (!drive) return;
    }
    const bool driving = drive->inVehicle;
    if (driving && !wasDriving) ++counts.entered;
    wasDriving = driving;
    engine::Transform* vehicle = driving ? drive->VehicleRoot() : nullptr;
    if (!vehicle) {
        haveLast = false;
        return;
    }
    const engine::Vector3 at = vehicle->Position();
    const float step = glm::length(engine::Vector3(at.x - last.x, 0, at.z - last.z));
    // The first frame in a vehicle only sets the starting point, so the gap since the last drive
    // is not counted.
    if (haveLast && step < kTeleportMetres) counts.driven += step;
    last = at;
    haveLast = true;
    if (const auto* kit = vehicle->GetGameObject().GetComponent<kits::VehicleController>())
        counts.topSpeed = std::max(counts.topSpeed, double(kit->SpeedKmh()));
}

} // namespace app
