/*
 * Picks a stage from the share of health left each frame and switches the emitters when it
 * changes. With 500 full health, 250 shows nothing, 200 (0.4) smoke and 100 (0.2) flames.
 */
#include "game/vehicles/VehicleFire.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/vehicles/ExtraVehicleControl.h"

namespace game {

void VehicleFire::Awake() {
    control = GetComponent<ExtraVehicleControl>();
    if (!flames && fire) flames = fire->GetComponent<engine::ParticleSystem>();
}

void VehicleFire::LateUpdate() {
    const ExtraVehicleControl* c = control.Get();
    // Without a positive maxHealth the division below would have no meaning.
    if (!c || !fire || !(c->maxHealth > 0)) return;
    const float left = c->health / c->maxHealth;
    Show(left < flamesBelow ? Stage::Flames : left < smokeBelow ? Stage::Smoke : Stage::None);
}

void VehicleFire::Show(Stage stage) {
    // Keeps the flames from being played or stopped anew each frame.
    if (stage == shown) return;
    shown = stage;
    fire->SetActive(stage != Stage::None);
    if (engine::ParticleSystem* f = flames.Get()) {
        if (stage == Stage::Flames)
            f->Play(false);
        else
            f->Stop(false);
    }
}

} // namespace game
