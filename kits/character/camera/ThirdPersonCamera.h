#pragma once
// The kit's third-person camera: follows its target with damping, orbits from two virtual
// axes, never looks through a wall (a sphere cast pulls it in), and blends between named
// states ("Default", "Aiming", "SRAiming") that set distance, offset and field of view.
// One instance drives the main camera.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Camera;
class Collider;
class Rigidbody;
class Transform;
} // namespace engine

namespace kits {

struct CameraState {
    std::string name;
    float distance = 4.0f;
    engine::Vector3 offset{0.45f, 1.55f, 0}; // from the target: right, up, forward
    float fieldOfView = 60;
    float minPitch = -60, maxPitch = 70;
};

class ThirdPersonCamera : public engine::Component {
public:
    static ThirdPersonCamera* Instance();

    engine::Ref<engine::Transform> target;
    std::vector<CameraState> states; // "Default" first
    std::string xAxis = "VirtualMouseX", yAxis = "VirtualMouseY";
    float xSensitivity = 1, ySensitivity = 1;
    float followDamping = 12; // per second
    float blendSeconds = 0.25f;
    float collisionRadius = 0.2f; // at least the near plane's reach, so walls never cut the view
    int collisionLayers = ~0;
    float recoverSpeed = 6; // per second: how fast the camera backs out again after a wall
    // Multiplies the state offsets' height, for taller or shorter characters.
    float heightModifier = 1;
    // While locked, the axes do not orbit the camera.
    bool lockInput = false;

    void ChangeState(std::string_view state, bool blend = true);
    void ResetState(); // back to "Default" at once
    const std::string& CurrentState() const;
    // Extra orbit this frame (the controls' look input), beside the axes.
    void AddLook(engine::Vector2 yawPitch);
    float Yaw() const;
    float Pitch() const; // degrees, looking down when positive
    // Points the orbit at once (a spawn, a cut); pitch is kept inside the state's limits.
    void SetYawPitch(float yaw, float pitch);
    // Puts the camera where it belongs now, without damping or easing (after a teleport).
    void Snap();
    engine::Camera* GetCamera() const;
    // Where the centre of the screen looks at, up to `range` metres: the first collider hit,
    // or the point at `range`.
    engine::Vector3 AimPoint(float range, int layers = ~0) const;

    // The point the camera orbits (the target raised by the state's height), as last placed.
    engine::Vector3 Pivot() const { return pivot; }

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    const CameraState* FindState(std::string_view name) const;
    CameraState Blended() const;
    engine::Transform& Rig() const;
    void RefreshIgnored();
    void Place(float dt, bool snap);
    float FreeLength(const engine::Vector3& from, const engine::Vector3& to) const;

    static inline engine::Ref<ThirdPersonCamera> _instance;
    static inline bool _resetRegistered = false;

    mutable engine::Ref<engine::Camera> camera;
    CameraState from, to;
    float blend = 1; // 0..1 from `from` to `to`
    float yaw = 0, pitch = 10;
    engine::Vector2 pendingLook{0, 0};
    bool oriented = false; // yaw and pitch were set (from the target, the rig or a caller)
    bool placed = false;
    engine::Vector3 follow{0, 0, 0};
    engine::Vector3 pivot{0, 0, 0};
    float pathLength = 0;    // how far along the pivot-shoulder-camera path the camera sits
    bool obstructed = false; // a wall held it short of the state's distance
    const engine::Transform* ignoredFor = nullptr;
    engine::Ref<engine::Rigidbody> ignoreBody;
    engine::Ref<engine::Collider> ignoreCollider;
};

} // namespace kits
