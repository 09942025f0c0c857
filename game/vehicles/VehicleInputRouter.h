#pragma once
// Puts whoever the status says is at the wheel in charge of the vehicle kit's controller:
// nobody with the engine off (EmptyOff) or idling (EmptyOn), the AI driver's outputs (AI), or
// the player's driving controls (Player). Every physics step it also writes back what the
// vehicle's driver and listeners read of the kit: gear, revs, boost and speed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/vehicles/VehicleStatus.h"

namespace kits {
class VehicleController;
}

namespace game {

class AIVehicle;

class VehicleInputRouter : public engine::Component {
public:
    static constexpr float kSpeedScale = 2.7f; // vehicleSpeed per metre a second

    engine::Ref<kits::VehicleController> vehicle;
    engine::Ref<AIVehicle> aiVehicle;

    // Applies the status now rather than at the next step (a status set by code that then
    // reads the kit in the same frame).
    void Apply(VehicleStatus status);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void FindParts();
    void Feed();
    void Mirror();

    VehicleStatus applied = VehicleStatus::Player;
    bool appliedOnce = false;
};

} // namespace game
