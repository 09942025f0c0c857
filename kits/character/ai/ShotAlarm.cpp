/*
 * Turns the shots and impacts of the ShooterManager on the same object into frights for AI people
 * nearby. Awake connects both events; each handler passes its own centre and radius to
 * AIController::AlarmAround, with this object's position as the danger.
 */
#include "kits/character/ai/ShotAlarm.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "kits/character/ai/AIController.h"
#include "kits/character/combat/Projectile.h"
#include "kits/character/combat/ShooterManager.h"

namespace kits {

void ShotAlarm::Awake() {
    auto* shooter = GetComponent<ShooterManager>();
    if (!shooter) {
        engine::Log::Warning("ShotAlarm on \"{}\" has no ShooterManager beside it; no one hears its shots",
                             GetGameObject().Name());
        return;
    }
    shotConnection = shooter->onShot.Connect([this](const ShotInfo& s) { OnShot(s); });
    hitConnection = shooter->onHit.Connect([this](const ProjectileHit& h) { OnImpact(h); });
}

void ShotAlarm::OnShot(const ShotInfo& shot) {
    // The connections outlast a disabling of the component, so each handler has to check for
    // itself.
    if (!IsActiveAndEnabled()) return;
    AIController::AlarmAround(shot.origin, shotRange, layerMask, GetTransform().Position());
}

void ShotAlarm::OnImpact(const ProjectileHit& hit) {
    if (!IsActiveAndEnabled()) return;
    AIController::AlarmAround(hit.point, impactRange, layerMask, GetTransform().Position());
}

} // namespace kits
