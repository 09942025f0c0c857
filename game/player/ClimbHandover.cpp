#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/ExtraStageManager.h"
#include "game/core/UIControl.h"
#include "game/player/ClimbHintUI.h"
#include "game/player/ExtraPlayerControl.h"
#include "game/player/input/ExtraInputManager.h"
#include "kits/character/climb/FreeClimb.h"
#include "kits/character/combat/WeaponVisual.h"

namespace game {

namespace {
// The first climb's hint on the stage HUD, when the HUD has one.
ClimbHintUI* FindClimbHint() {
    ExtraStageManager* stage = ExtraStageManager::Instance();
    game::UIControl* hud = stage ? stage->UIControl.Get() : nullptr;
    return hud ? hud->GetGameObject().GetComponentInChildren<ClimbHintUI>(true) : nullptr;
}
} // namespace

void ExtraPlayerControl::BindClimb() {
    kitFreeClimb = GetComponent<kits::FreeClimb>();
    if (!kitFreeClimb) {
        engine::Log::Warning("player \"{}\" has no free climb; the hero will not climb",
                             GetGameObject().Name());
        return;
    }
    connections.push_back(kitFreeClimb->onEnterClimb.Connect([this] { OnClimbEntered(); }));
    // The kit reads no jump control of its own: on a wall the jump press lets go. It comes after
    // the jump handler, which sees the climb and leaves the press alone.
    connections.push_back(ExtraInputManager::Instance().JumpInput.Connect([this] {
        if (IsEnabled() && IsClimbing()) kitFreeClimb->DropOff();
    }));
}

bool ExtraPlayerControl::IsClimbing() const {
    return kitFreeClimb && kitFreeClimb->IsClimbing();
}

void ExtraPlayerControl::QuickEndClimb(float shorteningTime) {
    if (kitFreeClimb) kitFreeClimb->QuickEnd(shorteningTime);
}

void ExtraPlayerControl::StopClimbing() {
    if (IsClimbing()) kitFreeClimb->QuickEnd(1);
}

void ExtraPlayerControl::OnClimbEntered() {
    if (showClimbTut) {
        showClimbTut = false;
        engine::Prefs::Shared().SetInt("FirstTimeClimb", 1);
        if (ClimbHintUI* hint = FindClimbHint()) hint->Show();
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
