#pragma once
// The keeper of a vehicle's status and, for traffic, its driver. Every status change goes
// through vehicleStatus so listeners (damage, clean-up, police, missions) hear it. The driver's
// outputs (AIAccel, AISteer, AIBrake) and the mirrors of the kit's gearbox live here too.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/vehicles/VehicleStatus.h"

namespace engine {
class AudioSource;
}

namespace game {

class AIVehicle : public engine::Component {
public:
    engine::Event<VehicleStatus> StatusChanged; // raised on every assignment, even to the same value

    VehicleStatus vehicleStatus() const { return _status; }
    void SetVehicleStatus(VehicleStatus status);

    // The driver's outputs, applied by the vehicle while the status is AI.
    float AIAccel = 0; // negative reverses
    float AISteer = 0;
    bool AIBrake = false;
    bool AIActive = true;

    // Written from the vehicle kit each frame.
    float vehicleSpeed = 0; // 2.7 × the body's speed
    bool automaticGear = true, neutralGear = true;
    int currentGear = 0;
    float motorRPM = 0, powerShift = 0;
    engine::Ref<engine::AudioSource> horn;

private:
    VehicleStatus _status = VehicleStatus::Player;
};

} // namespace game
