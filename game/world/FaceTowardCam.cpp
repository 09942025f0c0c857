#include "game/world/FaceTowardCam.h"
#include "engine/render/Camera.h"
#include <cmath>

namespace game {

namespace {
bool HasLiveCamera(const engine::Transform& t) {
    const auto* c = t.GetComponent<engine::Camera>();
    return c && c->IsActiveAndEnabled();
}

engine::Transform* MainCameraTransform() {
    engine::Camera* c = engine::Camera::Main();
    return c ? &c->GetTransform() : nullptr;
}
} // namespace

void FaceTowardCam::Start() {
    if (!cam) cam = MainCameraTransform();
}

void FaceTowardCam::LateUpdate() {
    // A camera made or switched to after the start is picked up once the old one is gone or off.
    if (!cam || !cam->GetGameObject().ActiveInHierarchy() || !HasLiveCamera(*cam))
        cam = MainCameraTransform();
    if (!cam) return;
    engine::Transform& self = GetTransform();
    const engine::Vector3 to = cam->Position() - self.Position();
    // Straight above or below, the yaw is undefined: keep the last one.
    if (to.x == 0 && to.z == 0) return;
    // The front of a quad faces its -z, so +z turned away shows the front to the camera.
    const float yaw = glm::degrees(std::atan2(to.x, to.z));
    self.SetRotation(engine::QuatFromEuler({0, yaw + 180, 0}));
}

} // namespace game
