#include "engine/core/Prefs.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/ExtraPlayerControl.h"
#include "kits/character/combat/WeaponVisual.h"

namespace game {

void ExtraPlayerControl::BindClimb() {}

bool ExtraPlayerControl::IsClimbing() const {
    return false;
}

void ExtraPlayerControl::QuickEndClimb(float) {}
void ExtraPlayerControl::StopClimbing() {}

void ExtraPlayerControl::OnClimbEntered() {
    if (showClimbTut) {
        showClimbTut = false;
        engine::Prefs::Shared().SetInt("FirstTimeClimb", 1);
    }
    if (grapplePrep > 0) StopGrappling();
    ForceCancelAim();
    if (weaponVisual) weaponVisual->HideWeapons(true);
    if (grappleArchonPoint != engine::Vector3(0)) {
        StopGrappling();
        if (rbody) rbody->SetVelocity(engine::Vector3(0));
    }
    if (gliding) {
        EndGlide();
        if (rbody) rbody->SetVelocity(engine::Vector3(0));
    }
}

} // namespace game
