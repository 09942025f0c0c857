/*
 * Trigger callbacks keep targetList filled with lock-on points, and a routine started in OnEnable
 * picks the nearest visible one from it. The choice goes into marked and moves the shared
 * indicator under that point. Disabling clears both the list and the choice.
 */
#include "game/player/aim/TargetDetector.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/core/ExtraStageManager.h"
#include "game/core/ITargetable.h"
#include "game/player/aim/LockOnIndicator.h"
#include "game/player/aim/LockOnSight.h"
#include <algorithm>
#include <limits>

namespace game {

namespace {
constexpr double kSearchSeconds = 0.1;

engine::Transform* PointOf(engine::Collider& other) {
    ITargetable* target = FindTargetable(other.GetGameObject());
    return target ? target->LockOnPoint() : nullptr;
}
} // namespace

void TargetDetector::OnEnable() {
    mainCam = engine::Camera::Main();
    // The list starts empty: the engine reports what the volume overlaps afresh when it comes
    // back (a collider enabled inside others enters them at the next physics step).
    StartRoutine(SearchEvery());
}

void TargetDetector::OnDisable() {
    targetList.clear();
    marked = nullptr;
    // Asking HaveInstance first keeps this from creating an indicator just to hide it.
    if (LockOnIndicator::HaveInstance()) LockOnIndicator::Instance().GetGameObject().SetActive(false);
}

void TargetDetector::OnTriggerEnter(engine::Collider& other) {
    engine::Transform* point = PointOf(other);
    if (!point) return;
    // Several colliders of one target lead to the same point, which is listed once.
    if (std::none_of(targetList.begin(), targetList.end(), [&](const auto& t) { return t.Get() == point; }))
        targetList.emplace_back(point);
}

void TargetDetector::OnTriggerExit(engine::Collider& other) {
    engine::Transform* point = PointOf(other);
    if (!point) return;
    std::erase_if(targetList, [&](const auto& t) { return t.Get() == point; });
}

engine::Routine TargetDetector::SearchEvery() {
    // Holds the first search back until the stage manager, which supplies the player's position,
    // exists.
    co_await engine::WaitUntil{[] { return ExtraStageManager::HaveInstance(); }};
    while (true) {
        Search();
        co_await engine::WaitForSeconds{kSearchSeconds};
    }
}

// Dead entries go first, because the loop below dereferences each one left.
void TargetDetector::Search() {
    // Gone, or no enemy (a vehicle): off the list.
    std::erase_if(targetList, [](const auto& t) { return !t || !OnEnemyLayer(*t); });
    if (!mainCam) mainCam = engine::Camera::Main();
    const ExtraStageManager* stage = ExtraStageManager::Instance();
    const engine::GameObject* player = stage ? stage->playerObject.Get() : nullptr;
    // Distance is measured from the player's object, or from this volume while there is none.
    const engine::Vector3 hero = player ? player->GetTransform().Position() : GetTransform().Position();
    engine::Transform* best = nullptr;
    float nearest = std::numeric_limits<float>::infinity();
    if (const engine::Camera* cam = mainCam.Get())
        for (const auto& entry : targetList) {
            const float d = glm::length(entry->Position() - hero);
            // The cheap distance test comes first and spares raycasts: with visible points at 12,
            // 8 and 10, the one at 10 is never checked for sight. A hidden point leaves nearest
            // unchanged, so a farther visible one can still win.
            if (d < nearest && InSight(*cam, entry->Position(), obstacleLayerMask)) {
                nearest = d;
                best = entry.Get();
            }
        }
    marked = best;
    if (!best) {
        if (LockOnIndicator::HaveInstance()) LockOnIndicator::Instance().GetGameObject().SetActive(false);
        return;
    }
    engine::Transform& indicator = LockOnIndicator::Instance().GetTransform();
    // The local pose is reset after the change of parent, so nothing is carried over from the
    // previous target.
    indicator.SetParent(best, false);
    indicator.SetLocalPosition(engine::Vector3(0));
    indicator.SetLocalRotation(engine::QuatIdentity());
    indicator.GetGameObject().SetActive(true);
    indicator.SetLocalScale(engine::Vector3(1));
}

} // namespace game
