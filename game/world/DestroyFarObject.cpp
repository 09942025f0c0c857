/*
 * Counts down between looks; a look that finds the object far and unseen offers it to the current
 * recycler first, and destroys myRoot only when the recycler declines.
 */
#include "game/world/DestroyFarObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/FarObjectRecycler.h"
#include <glm/geometric.hpp>

namespace game {

void DestroyFarObject::Awake() {
    if (!myRoot) myRoot = &GetGameObject();
    // Without a body nothing of it is drawn, so it counts as unseen.
    if (!myBody)
        engine::Log::Warning("far clean-up on \"{}\" has no body; it counts as never seen",
                             GetGameObject().Name());
}

bool DestroyFarObject::IsFarAndUnseen(const engine::Transform& player) const {
    const engine::Vector3 d = GetTransform().Position() - player.Position();
    // Squared lengths are compared, which spares a square root: with clearDistance 150 the limit
    // is 22500, and an object exactly at it stays.
    if (glm::dot(d, d) <= clearDistance * clearDistance) return false;
    const engine::Renderer* body = myBody.Get();
    return !body || !body->IsVisible();
}

void DestroyFarObject::Update() {
    checkTimer -= engine::Time::DeltaTime();
    if (checkTimer > 0) return;
    // The wait restarts before the checks below, so a look that finds no player also waits a full
    // checkCD.
    checkTimer = checkCD;
    FarObjectRecycler* recycler = FarObjectRecycler::Current();
    const engine::Transform* player = recycler ? recycler->Player() : nullptr;
    if (!player || !IsFarAndUnseen(*player)) return;
    if (recycler->Recycle(GetGameObject())) return;
    engine::Destroy(myRoot ? myRoot.Get() : &GetGameObject());
}

} // namespace game
