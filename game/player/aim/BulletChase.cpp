/*
 * Steers a projectile from a routine that starts each time the object is enabled. OnEnable stores
 * whatever MarkedTarget returns, and Chase waits one interval before its first turn, so a shot
 * leaves straight. If the target or the body is gone, the routine ends and the shot keeps its last
 * course.
 */
#include "game/player/aim/BulletChase.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/ExtraStageManager.h"
#include "game/core/UIControl.h"
#include "game/player/aim/CrossHair.h"
#include "game/player/aim/LockOnIndicator.h"

namespace game {

engine::Transform* BulletChase::MarkedTarget() {
    if (LockOnIndicator::HaveInstance()) {
        engine::GameObject& mark = LockOnIndicator::Instance().GetGameObject();
        // The indicator is attached to what it marks, so its parent is the target.
        if (mark.ActiveInHierarchy()) return mark.GetTransform().Parent();
    }
    const ExtraStageManager* stage = ExtraStageManager::Instance();
    const UIControl* hud = stage ? stage->UIControl.Get() : nullptr;
    const CrossHair* crosshair = hud ? hud->crosshair.Get() : nullptr;
    if (crosshair && crosshair->GetGameObject().ActiveInHierarchy())
        return crosshair->currentLockTarget.Get();
    return nullptr;
}

void BulletChase::Awake() {
    if (!rBody) rBody = GetComponent<engine::Rigidbody>();
}

// Pooled shots come back through here, so each flight takes its own target.
void BulletChase::OnEnable() {
    target = MarkedTarget();
    StartRoutine(Chase());
}

engine::Routine BulletChase::Chase() {
    while (true) {
        co_await engine::WaitForSeconds{chaseFrequency};
        engine::Transform* t = target.Get();
        engine::Rigidbody* body = rBody.Get();
        if (!t || !body) co_return;
        engine::Transform& self = GetTransform();
        const engine::Vector3 towards = t->Position() - self.Position();
        // Practically on the target there is no direction to turn to, so this round is skipped.
        if (glm::length(towards) < 1e-4f) continue;
        self.SetRotation(engine::QuatLookRotation(towards));
        // Only the direction changes: a shot at speed 30 still flies at 30.
        body->SetVelocity(self.Forward() * glm::length(body->Velocity()));
    }
}

} // namespace game
