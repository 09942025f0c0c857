#pragma once
// A vehicle burning down: smoke rises once its health is low, flames join it when it is nearly
// gone, so a player sees it coming before it blows. Healed for reuse, it goes out.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class ParticleSystem;
} // namespace engine

namespace game {

class ExtraVehicleControl;

class VehicleFire : public engine::Component {
public:
    enum class Stage { None, Smoke, Flames };

    engine::Ref<engine::GameObject> fire;       // the emitters, inactive while the vehicle is sound
    engine::Ref<engine::ParticleSystem> flames; // the flames among them (the fire's own by default)
    float smokeBelow = 0.5f;                    // fractions of full health
    float flamesBelow = 0.25f;

    Stage stage() const { return shown; }

    void Awake() override;
    void LateUpdate() override;

private:
    void Show(Stage stage);

    engine::Ref<ExtraVehicleControl> control;
    Stage shown = Stage::None;
};

} // namespace game
