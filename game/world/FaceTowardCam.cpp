#include "game/world/FaceTowardCam.h"
#include "engine/render/Camera.h"
#include <cmath>

namespace game {

namespace {
engine::Transform* MainCameraTransform() {
    engine::Camera* c = engine::Camera::Main();
    return c ? &c->GetTransform() : nullptr;
}
} // namespace

void FaceTowardCam::Start() {
    if (!cam) cam = MainCameraTransform();
}

void FaceTowardCam::LateUpdate() {
    // A camera made or replaced after the start is picked up when the old one is gone.
    if (!cam) cam = MainCameraTransform();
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
