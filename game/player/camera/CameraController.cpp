/*
 * Each late update turns the rig from the swipe and then places it behind the target. The order
 * matters, because Place works from the rig's new forward direction. rotationX and rotationY hold
 * the wanted yaw and pitch, and enableOffset fades to zero after enabling.
 */
#include "game/player/camera/CameraController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/player/input/RotationJoystick.h"
#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

namespace {
constexpr float kSwipeGain = 0.75f;
constexpr float kTurnRate = 10;
constexpr float kPullInDistance = 4;
constexpr float kEaseSeconds = 1;

// Euler angles come in [0, 360); a camera tilted up reads 340, which is -20 of pitch.
float Signed(float degrees) {
    return degrees > 180 ? degrees - 360 : degrees;
}
} // namespace

engine::Transform& CameraController::Rig() const {
    return camera ? camera->GetTransform() : GetTransform();
}

void CameraController::ReadAngles() {
    const engine::Vector3 e = Rig().EulerAngles();
    // Pitch is stored with its sign turned: an Euler x of 340 becomes -20, kept as 20, and Rotate
    // negates it again.
    rotationY = -Signed(e.x);
    rotationX = e.y;
}

void CameraController::OnEnable() {
    ReadAngles();
    if (target) {
        engine::Transform& rig = Rig();
        // The gap between where the rig is and where following would put it. Place adds it back,
        // so the camera does not jump when enabled.
        enableOffset = rig.Position() - (target->Position() - rig.Forward() * cameraOffset);
    } else {
        enableOffset = engine::Vector3(0);
    }
    // An earlier ease still running would fight the new one over enableOffset.
    engine::Tweens::KillTweensOf(*this);
    engine::Tweens::To<engine::Vector3>([this] { return enableOffset; },
                                        [this](const engine::Vector3& v) { enableOffset = v; },
                                        engine::Vector3(0), kEaseSeconds, this);
}

void CameraController::OnDisable() {
    engine::Tweens::KillTweensOf(*this);
}

void CameraController::SetFollow(bool isFollow) {
    isFollowing = isFollow;
    if (!isFollow) return;
    if (!target) {
        engine::Log::Error("isFollow is set to true but there is no target is set! SetTargetFollow must be "
                           "called first!");
        return;
    }
    // A fraction of 1 turns the rig fully at once, with no easing.
    Rotate(1);
    Place();
}

void CameraController::lockRotation(bool locked) {
    _lockRotation = locked;
    // The rig may have been turned while locked; reading its angles again lets swipes carry on
    // from there.
    if (!locked) ReadAngles();
}

void CameraController::LateUpdate() {
    if (!target || !isFollowing) return;
    if (!_lockRotation) {
        const engine::Vector2 swipe = RotationJoystick::delta;
        // Yaw starts from the rig's present angle each frame, while pitch builds on its stored
        // value within its limits. With sensitivityX at 60, a swipe of 1 asks for 0.75 * 60 = 45
        // degrees.
        rotationX = Rig().LocalEulerAngles().y + swipe.x * kSwipeGain * sensitivityX;
        rotationY = std::clamp(rotationY + swipe.y * kSwipeGain * sensitivityY, minimumY, maximumY);
        // A frame of 0.02 s covers 0.2 of the remaining turn; one of 0.2 s would give 2 and is cut
        // to 1, so the turn never overshoots.
        Rotate(std::clamp(engine::Time::DeltaTime() * kTurnRate, 0.0f, 1.0f));
    }
    Place();
}

void CameraController::Rotate(float fraction) {
    engine::Transform& rig = Rig();
    const engine::Quaternion wanted = engine::QuatFromEuler(engine::Vector3(-rotationY, rotationX, 0));
    rig.SetRotation(glm::slerp(rig.Rotation(), wanted, fraction));
}

void CameraController::Place() {
    engine::Transform& rig = Rig();
    const engine::Vector3 from = target->Position();
    const engine::Vector3 forward = rig.Forward();
    // Layer names are fixed once the content has loaded; look them up on first use only.
    if (obstacleMask < 0) obstacleMask = engine::LayerMask::GetMask({"Default", "Obstacle"});
    // The ray runs backwards from the target, so it reports the obstacle nearest to the target.
    if (engine::Physics::Raycast(from, -forward, hit, cameraOffset, {.layerMask = obstacleMask})) {
        if (glm::distance(hit.point, rig.Position()) < kPullInDistance)
            rig.SetPosition(hit.point);
        else
            rig.SetPosition(from - forward * kPullInDistance);
        return;
    }
    rig.SetPosition(from - forward * cameraOffset + enableOffset);
}

} // namespace game
