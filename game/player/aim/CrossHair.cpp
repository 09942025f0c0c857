/*
 * Finds the target nearest the crosshair's centre and, with the gun reticle up, moves the
 * crosshair onto it. A routine started in OnEnable calls Search every tenth of a second, and
 * Update calls Snap each frame to follow the result. The two share currentLockTarget: Search fills
 * it, and Snap clears it when the target leaves the zone. Under the hook or sniper sight Snap does
 * nothing, and Search holds a target for a while instead.
 */
#include "game/player/aim/CrossHair.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ITargetable.h"
#include "game/player/aim/LockOnSight.h"
#include <limits>

namespace game {

namespace {
constexpr float kSearchSeconds = 0.1f;
constexpr float kHoldSeconds = 1; // a target is kept this long while the gun reticle is down
} // namespace

void CrossHair::Awake() {
    if (!rectTransform) rectTransform = dynamic_cast<engine::RectTransform*>(&GetTransform());
    if (!targetLockZone)
        if (engine::GameObject* parent = GetGameObject().Parent())
            targetLockZone = dynamic_cast<engine::RectTransform*>(&parent->GetTransform());
}

void CrossHair::OnEnable() {
    mainCam = engine::Camera::Main();
    // A fresh look each time it comes up: nothing is held over from the last time it was shown.
    currentLockTarget = nullptr;
    retargetTimer = 0;
    StartRoutine(SearchEvery());
}

void CrossHair::Start() {
    TakeScreen();
}

void CrossHair::TakeScreen() {
    const engine::Camera* cam = mainCam.Get();
    if (!cam) return;
    const float w = cam->PixelWidth(), h = cam->PixelHeight();
    centerPoint = {w * 0.5f, h * 0.5f};
    // A view of 1920 by 1080 gives the centre (960, 540) and the box (480, 270, 2).
    lockOnBox = {w * 0.5f * 0.5f, h * 0.5f * 0.5f, 2};
}

void CrossHair::Show(bool isHook, bool isSniper) {
    GetGameObject().SetActive(true);
    Recentre();
    engine::GameObject* gun = shooterCrossHair ? &shooterCrossHair->GetGameObject() : nullptr;
    if (isHook) {
        if (hookCrossHair) hookCrossHair->SetActive(true);
        if (gun) gun->SetActive(false);
        return;
    }
    if (hookCrossHair) hookCrossHair->SetActive(false);
    if (shooterSRBackground) shooterSRBackground->SetEnabled(isSniper);
    // A sniper sight hides the gun reticle, so GunReticleShown is false and the crosshair stays in
    // the middle instead of snapping to targets.
    if (gun) gun->SetActive(!isSniper);
}

void CrossHair::Close() {
    GetGameObject().SetActive(false);
    if (shooterSRBackground) shooterSRBackground->SetEnabled(false);
}

void CrossHair::Recoil() {
    if (shooterCrossHair) shooterCrossHair->Restart();
}

engine::Vector2 CrossHair::ScreenPosition() const {
    if (const engine::RectTransform* rt = rectTransform.Get()) return rt->ScreenRect().Center();
    return centerPoint;
}

bool CrossHair::GunReticleShown() const {
    return shooterCrossHair && shooterCrossHair->GetGameObject().ActiveInHierarchy();
}

void CrossHair::Recentre() {
    if (rectTransform) rectTransform->SetAnchoredPosition({0, 0});
}

engine::Routine CrossHair::SearchEvery() {
    while (true) {
        Search();
        // The wait equals the amount Search takes off retargetTimer, which is why that timer
        // counts in seconds.
        co_await engine::WaitForSeconds{kSearchSeconds};
    }
}

void CrossHair::Search() {
    // With the gun reticle down, a found target is kept for about ten rounds without a new search,
    // which stops the lock from jumping between neighbours. With the reticle up, each round
    // searches again.
    if (currentLockTarget && retargetTimer > 0 && !GunReticleShown()) {
        retargetTimer -= kSearchSeconds;
        return;
    }
    currentLockTarget = nullptr;
    retargetTimer = kHoldSeconds;
    if (!mainCam) mainCam = engine::Camera::Main();
    const engine::Camera* cam = mainCam.Get();
    const engine::RectTransform* zone = targetLockZone.Get();
    if (!cam || !zone) return;
    TakeScreen();
    // The box turns with the camera, so the search covers the view whichever way it looks.
    const engine::Transform& eye = cam->GetTransform();
    const engine::OrientedBox box{cam->ScreenToWorldPoint({centerPoint.x, centerPoint.y, 0}), lockOnBox,
                                  eye.Rotation()};
    // Only a rough gathering of candidates; the zone, distance and sight tests below make the
    // choice.
    engine::Physics::World().BoxCastAll(
        box, eye.Forward(), hits, range,
        {.layerMask = lockOnLayerMask, .triggers = engine::QueryTriggerInteraction::Ignore});
    float best = std::numeric_limits<float>::infinity();
    for (const engine::RaycastHit& hit : hits) {
        // The targetable component is looked for on the root of what was hit first, then on the
        // struck object itself.
        engine::GameObject* g = hit.RootObject();
        ITargetable* target = g ? g->GetComponent<ITargetable>() : nullptr;
        if (!target && hit.GetGameObject()) target = hit.GetGameObject()->GetComponent<ITargetable>();
        engine::Transform* point = target ? target->LockOnPoint() : nullptr;
        if (!point) continue;
        const engine::Vector3 screen = cam->WorldToScreenPoint(point->Position());
        // A point behind the camera can still project to coordinates inside the zone, so its depth
        // is checked first.
        if (screen.z <= 0 || !zone->ContainsScreenPoint({screen.x, screen.y})) continue;
        const float score = glm::length(engine::Vector2(screen.x, screen.y) - centerPoint);
        // The sight test comes last, so it runs only for a candidate that would beat the best so
        // far. Of two visible targets 50 and 120 pixels from the centre, the one at 50 wins in
        // either order.
        if (score >= best || !InSight(*cam, point->Position(), obstacleLayerMask)) continue;
        best = score;
        currentLockTarget = point;
    }
    // The gun sight lets a target it cannot sit on go in the same frame it was found.
    Snap();
}

void CrossHair::Update() {
    Snap();
}

void CrossHair::Snap() {
    if (!GunReticleShown()) return;
    engine::Transform* target = currentLockTarget.Get();
    const engine::Camera* cam = mainCam.Get();
    const engine::RectTransform* zone = targetLockZone.Get();
    if (target && cam && zone && rectTransform) {
        const engine::Vector3 screen = cam->WorldToScreenPoint(target->Position());
        if (screen.z > 0 && zone->ContainsScreenPoint({screen.x, screen.y}) && OnEnemyLayer(*target)) {
            // Takes x and y from the target but keeps the zone's depth, so the reticle stays in
            // the plane of the UI.
            rectTransform->SetPosition({screen.x, screen.y, zone->Position().z});
            return;
        }
    }
    // Nothing to sit on: the reticle goes back to the middle rather than staying on empty air.
    currentLockTarget = nullptr;
    // Moved only when it is off centre, so an idle reticle is not written to each frame.
    if (rectTransform && rectTransform->AnchoredPosition() != engine::Vector2(0, 0)) Recentre();
}

} // namespace game
