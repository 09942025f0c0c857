#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "game/player/ExtraPlayerControl.h"
#include "kits/character/motor/CharacterController.h"

namespace game {

void ExtraPlayerControl::BindTraversal() {}
void ExtraPlayerControl::FixedUpdate() {}
void ExtraPlayerControl::Update() {}
void ExtraPlayerControl::LateUpdate() {}
void ExtraPlayerControl::OnCollisionStay(const engine::Collision&) {}

void ExtraPlayerControl::StartGlide() {}

void ExtraPlayerControl::StopGrappling() {
    grapplePrep = 0;
    grappleArchonPoint = engine::Vector3(0);
    if (grapplingHook) grapplingHook->GetGameObject().SetActive(false);
}

void ExtraPlayerControl::EndGlide() {
    gliding = false;
}

void ExtraPlayerControl::ShootHook() {}
void ExtraPlayerControl::PullHook() {}
void ExtraPlayerControl::EndJump() {}
void ExtraPlayerControl::SendGrappleReward(int) {}

void ExtraPlayerControl::JumpInput() {
    if (!IsEnabled() || !kitController || kitController->IsDead()) return;
    if (grappleArchonPoint != engine::Vector3(0) || grapplePrep > 0) {
        StopGrappling();
        if (rbody) rbody->SetVelocity(engine::Vector3(0));
        return;
    }
    kitController->Jump(false);
}

void ExtraPlayerControl::GrappleInput() {}
void ExtraPlayerControl::AttackInput() {}

} // namespace game
