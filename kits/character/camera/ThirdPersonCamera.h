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
    float collisionRadius = 0.2f;
    int collisionLayers = ~0;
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
    float Pitch() const;
    engine::Camera* GetCamera() const;
    // Where the centre of the screen looks at, up to `range` metres: the first collider hit,
    // or the point at `range`.
    engine::Vector3 AimPoint(float range, int layers = ~0) const;

    void Awake() override;
    void OnDestroy() override;
};

} // namespace kits
