#pragma once
// The game's simple follow camera, used where the kit's camera is off (the glide, the stage
// intro): it orbits its target with the rotation area's swipes, keeps a fixed distance behind
// it, pulls in when something is in the way, and eases in from wherever the camera was.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Camera;
class Transform;
} // namespace engine

namespace game {

class CameraController : public engine::Component {
public:
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Transform> target;
    float cameraOffset = 6;
    bool isFollowing = false;
    engine::RaycastHit hit;
    float sensitivityX = 60;
    float sensitivityY = 3;
    float minimumX = -360, maximumX = 360;
    float minimumY = -70, maximumY = 70;
    float rotationY = -20;
    float rotationX = 0;
    engine::Vector3 enableOffset{0, 0, 0};

    void SetTargetFollow(engine::Transform* newTarget) { target = newTarget; }
    engine::Transform* CurrentTarget() const { return target.Get(); }
    void SetFollow(bool isFollow);
    void StartFollow() { SetFollow(true); }
    bool lockRotation() const { return _lockRotation; }
    void lockRotation(bool locked);
    engine::Camera* Camera() const { return camera.Get(); }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    engine::Transform& Rig() const;
    void ReadAngles();
    void Rotate(float fraction);
    void Place();
    bool _lockRotation = false;
    int obstacleMask = -1; // the layers that pull the camera in
};

} // namespace game
