#pragma once
// The camera of a driven vehicle. It chases the vehicle from behind at the setting's distance,
// height and angle, swings round after it as it turns, pulls back and widens its view as the
// vehicle gathers speed, and never ends behind a wall (a sphere cast pulls it in front of
// one). Views cycle: the near chase, a far chase, then every mount point of the vehicle (the
// bonnet, the cockpit). Holding look-back turns it to face behind the vehicle.
//
// It drives the camera on its own object, else the main camera, so it can sit beside the
// on-foot camera on the one main camera object: the game enables one and disables the other
// when it hands control over. Enabled, it eases in from wherever the camera was.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "kits/vehicle/camera/CameraViewSetting.h"

namespace engine {
class Camera;
class Rigidbody;
class Transform;
} // namespace engine

namespace kits {

enum class DrivingViewKind { Chase, FarChase, Mounted };

class DrivingCamera : public engine::Component {
public:
    // The vehicle's root; its rigidbody (on it or above it) gives the speed.
    engine::Ref<engine::Transform> target;
    CameraViewSetting setting;

    float fieldOfView = 60;
    float speedFieldOfView = 12;  // extra degrees at fullSpeed
    float pullBack = 2.5f;        // extra metres of distance at fullSpeed
    float fullSpeed = 40;         // metres a second at which pull-back and widening are complete
    float farScale = 1.7f;        // the far chase: distance and height times this
    float followDamping = 14;     // per second: how tightly the pivot keeps up with the vehicle
    float rotationDamping = 3.5f; // per second: how fast the chase swings round behind a turn
    float pullBackDamping = 1.5f; // per second: how fast the distance follows the speed
    float collisionRadius = 0.25f;
    int collisionLayers = ~0;
    float recoverSpeed = 4;    // per second: how fast it backs out again once a wall is passed
    float blendSeconds = 0.6f; // easing in from the previous camera's pose when enabled

    // Takes a vehicle: its root and its views. The view chosen stays (within what the vehicle
    // offers), look-back is let go, and the chase starts fresh behind the vehicle.
    void SetUp(engine::Transform* vehicleRoot, const CameraViewSetting& views);

    // The next view; after the last mount point it comes back to the near chase.
    void ChangeView();
    void SetView(int index);
    int CurrentView() const { return view; }
    // Two chase views and one per mount point still there.
    int ViewCount() const;
    DrivingViewKind CurrentViewKind() const;

    void SetLookBack(bool held);
    bool LookingBack() const { return lookBack; }

    // Puts the camera where it belongs now, without smoothing or easing (after a teleport).
    void Snap();
    engine::Camera* GetCamera() const;
    // The vehicle's speed in metres a second, as last read.
    float Speed() const { return speed; }
    // The point the chase looks at (the vehicle raised by the height), as last placed.
    engine::Vector3 Pivot() const { return pivot; }

    void OnEnable() override;
    void LateUpdate() override;

private:
    engine::Transform& Rig() const;
    engine::Transform* Mount(int index) const;
    void RefreshBody();
    float FreeLength(const engine::Vector3& from, const engine::Vector3& to) const;
    void Place(float dt);

    mutable engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Rigidbody> body;
    const engine::Transform* bodyFor = nullptr;
    int view = 0;
    bool lookBack = false;
    bool fresh = true; // the chase state starts again from the target
    bool cut = true;   // the view changed: no easing of the wall pull-in this frame
    float blend = 1;   // 0..1 from the previous camera's pose
    engine::Vector3 blendFrom{0, 0, 0};
    engine::Quaternion blendFromRotation{1, 0, 0, 0};
    engine::Vector3 follow{0, 0, 0};
    engine::Vector3 pivot{0, 0, 0};
    engine::Vector3 lastTarget{0, 0, 0};
    float yaw = 0;
    float extra = 0; // the speed's pull-back, smoothed
    float speed = 0;
    float pathLength = 0;
    bool obstructed = false;
};

} // namespace kits
