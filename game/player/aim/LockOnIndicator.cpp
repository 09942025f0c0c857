/*
 * Keeps the single lock-on mark, made on the first Instance call, and turns it towards the main
 * camera in LateUpdate. HaveInstance lets a caller hide the mark without creating one.
 */
#include "game/player/aim/LockOnIndicator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/core/AddressedService.h"

namespace game {

LockOnIndicator& LockOnIndicator::Instance() {
    if (!_instance) {
        LockOnIndicator& made = CreateAddressedService<LockOnIndicator>(Address);
        _instance = &made;
        made.GetGameObject().SetActive(false);
    }
    return *_instance;
}

bool LockOnIndicator::HaveInstance() {
    return bool(_instance);
}

void LockOnIndicator::Awake() {
    // The first to wake holds the slot; a later copy leaves it alone.
    if (!_instance) _instance = this;
    mainCam = engine::Camera::Main();
}

void LockOnIndicator::LateUpdate() {
    if (!mainCam) mainCam = engine::Camera::Main();
    const engine::Camera* cam = mainCam.Get();
    if (!cam) return;
    const engine::Vector3 towards = cam->GetTransform().Position() - GetTransform().Position();
    // At the camera's own position there is no direction to face, so the old rotation stays.
    if (glm::length(towards) > 1e-4f) GetTransform().SetRotation(engine::QuatLookRotation(towards));
}

void LockOnIndicator::OnDestroy() {
    if (_instance.Get() == this) _instance = nullptr;
}

} // namespace game
