/*
 * Connects the vehicle's status to its physics controller. Each physics step applies a changed
 * status, fills the controller's input from the source that status calls for, then copies gear,
 * engine and speed readings back to AIVehicle. Apply comes before Feed because Feed chooses its
 * source by `applied`.
 */
#include "game/vehicles/VehicleInputRouter.h"
#include "engine/core/GameObject.h"
#include "game/vehicles/AIVehicle.h"
#include "kits/vehicle/body/VehicleController.h"
#include "kits/vehicle/controls/VehicleControlsHub.h"
#include <algorithm>

namespace game {

void VehicleInputRouter::Awake() {
    FindParts();
}

void VehicleInputRouter::Start() {
    FindParts();
    if (aiVehicle) Apply(aiVehicle->vehicleStatus());
}

void VehicleInputRouter::FindParts() {
    if (!vehicle) vehicle = GetComponent<kits::VehicleController>();
    if (!aiVehicle) aiVehicle = GetComponent<AIVehicle>();
}

// AI and Player accept input with the engine running, EmptyOn runs without accepting input, and
// EmptyOff does neither. Without a controller nothing is marked as applied.
void VehicleInputRouter::Apply(VehicleStatus status) {
    kits::VehicleController* v = vehicle.Get();
    if (!v) return;
    const bool driven = status == VehicleStatus::AI || status == VehicleStatus::Player;
    v->acceptInput = driven;
    // A parked car's engine is off; one left idling or taken by a driver runs.
    if (v->IsEngineRunning() != (status != VehicleStatus::EmptyOff))
        v->SetEngineRunning(status != VehicleStatus::EmptyOff);
    applied = status;
    appliedOnce = true;
}

void VehicleInputRouter::FixedUpdate() {
    if (!vehicle || !aiVehicle) return;
    const VehicleStatus status = aiVehicle->vehicleStatus();
    // appliedOnce forces the first Apply even if the status happens to equal the initial value of
    // `applied`.
    if (!appliedOnce || status != applied) Apply(status);
    Feed();
    Mirror();
}

void VehicleInputRouter::Feed() {
    kits::VehicleInput& in = vehicle->input;
    switch (applied) {
    case VehicleStatus::EmptyOff:
    case VehicleStatus::EmptyOn:
        // Cleared each step, so the last driver's throttle or steering does not linger.
        in.Reset();
        return;
    case VehicleStatus::AI: {
        const AIVehicle& ai = *aiVehicle;
        in.throttle = std::clamp(ai.AIAccel, -1.0f, 1.0f);
        in.steer = std::clamp(ai.AISteer, -1.0f, 1.0f);
        in.brake = ai.AIBrake ? 1.0f : 0.0f;
        // The AI sets none of these, so anything left from a player's input is dropped.
        in.handbrake = in.horn = in.boost = false;
        return;
    }
    case VehicleStatus::Player:
        if (const kits::VehicleControlsHub* hub = kits::VehicleControlsHub::Instance())
            in = hub->Input();
        else
            in.Reset();
        return;
    }
}

void VehicleInputRouter::Mirror() {
    const kits::VehicleController& v = *vehicle;
    AIVehicle& ai = *aiVehicle;
    ai.automaticGear = v.IsAutomatic();
    ai.neutralGear = v.IsNeutral();
    ai.currentGear = v.CurrentGear();
    ai.motorRPM = v.EngineRpm();
    ai.powerShift = v.BoostReserve();
    ai.vehicleSpeed = kSpeedScale * v.Speed();
}

} // namespace game
