#pragma once
// The debug fly camera (F4): while on, it replaces the game camera's view so a developer can
// look around the city. WASD moves, the mouse looks, Q/E sink and rise, Shift is faster.
#include "engine/core/Math.h"

namespace app {

enum class FlyKey { Forward, Back, Left, Right, Down, Up, Fast };

class FlyCamera {
public:
    // Starts at a pose, usually the game camera's.
    void Enable(const engine::Vector3& position, const engine::Quaternion& rotation);
    void Disable();
    bool Active() const { return active; }

    void SetKey(FlyKey key, bool down);
    void ReleaseKeys() { keys = 0; }
    // Mouse motion in pixels.
    void Look(float dx, float dy);
    // Moves by the held keys over `dt` real seconds.
    void Update(float dt);

    engine::Vector3 Position() const { return position; }
    engine::Quaternion Rotation() const;
    float Yaw() const { return yaw; }
    float Pitch() const { return pitch; }

    float speed = 25;     // metres a second
    float fastFactor = 4; // with Shift
    float degreesPerPixel = 0.15f;

private:
    bool Held(FlyKey k) const { return (keys >> int(k)) & 1u; }
    bool active = false;
    unsigned keys = 0;
    engine::Vector3 position{0, 0, 0};
    float yaw = 0;   // degrees about the up axis
    float pitch = 0; // degrees, positive looks down
};

} // namespace app
