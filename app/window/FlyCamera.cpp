/*
 * Keeps a free camera's position and its yaw and pitch, turned by Look and moved by Update along
 * the held keys.
 */
#include "app/window/FlyCamera.h"
#include <algorithm>
#include <cmath>

namespace app {

void FlyCamera::Enable(const engine::Vector3& p, const engine::Quaternion& rotation) {
    active = true;
    keys = 0;
    position = p;
    const engine::Vector3 f = rotation * engine::Vector3(0, 0, 1);
    yaw = glm::degrees(std::atan2(f.x, f.z));
    // Rounding can push f.y just past 1, where asin gives NaN, hence the inner bound. A forward y
    // of -0.5 gives a pitch of 30, looking down.
    pitch = std::clamp(glm::degrees(std::asin(std::clamp(-f.y, -1.0f, 1.0f))), -89.0f, 89.0f);
}

void FlyCamera::Disable() {
    active = false;
    keys = 0;
}

void FlyCamera::SetKey(FlyKey key, bool down) {
    const unsigned bit = 1u << int(key);
    keys = down ? keys | bit : keys & ~bit;
}

void FlyCamera::Look(float dx, float dy) {
    yaw = std::fmod(yaw + dx * degreesPerPixel, 360.0f);
    pitch = std::clamp(pitch + dy * degreesPerPixel, -89.0f, 89.0f);
}

engine::Quaternion FlyCamera::Rotation() const {
    return engine::QuatFromEuler({pitch, yaw, 0});
}

void FlyCamera::Update(float dt) {
    if (!active) return;
    const engine::Quaternion r = Rotation();
    engine::Vector3 move{0, 0, 0};
    if (Held(FlyKey::Forward)) move += r * engine::Vector3(0, 0, 1);
    if (Held(FlyKey::Back)) move -= r * engine::Vector3(0, 0, 1);
    if (Held(FlyKey::Right)) move += r * engine::Vector3(1, 0, 0);
    if (Held(FlyKey::Left)) move -= r * engine::Vector3(1, 0, 0);
    // Up and down follow the world's axis, however the camera is tilted.
    if (Held(FlyKey::Up)) move.y += 1;
    if (Held(FlyKey::Down)) move.y -= 1;
    // Opposite keys cancel to zero, which cannot be normalized.
    if (glm::dot(move, move) < 1e-8f) return;
    const float v = speed * (Held(FlyKey::Fast) ? fastFactor : 1.0f);
    // Normalizing keeps diagonal movement as fast as straight movement.
    position += glm::normalize(move) * v * dt;
}

} // namespace app
