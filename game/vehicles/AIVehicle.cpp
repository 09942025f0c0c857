/*
 * Logs a status only when it differs, but stores and raises it every time, storing first so
 * listeners read the new value.
 */
#include "game/vehicles/AIVehicle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void AIVehicle::SetVehicleStatus(VehicleStatus status) {
    if (status != _status)
        engine::Log::Info("vehicle {}: {} -> {}", GetGameObject().Name(), VehicleStatusName(_status),
                          VehicleStatusName(status));
    _status = status;
    StatusChanged.Raise(status);
}

} // namespace game
