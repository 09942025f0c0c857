#pragma once
// One ray-cast wheel: where it hangs and what it does (the setup), and what it met in the last
// physics step (the state). A vehicle controller owns its wheels.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace kits {

struct WheelSetup {
    // Top of the suspension in the body's frame; the wheel centre hangs up to the suspension's
    // rest length below it, along the body's down.
    engine::Vector3 anchor{0, 0, 0};
    float radius = 0.33f;
    bool steered = false;
    bool driven = false;
    bool handbrake = false; // locked by the handbrake
    float grip = 1;         // scale of the tyres' grip on this wheel
    // The wheel's look, spun about its x and steered about its y by the controller. Place it
    // where it sits at ride height (touching the ground, the vehicle resting on its springs),
    // under the body or an unrotated child of it; the controller moves it up and down from there
    // as the spring works.
    engine::Ref<engine::Transform> visual;
};

struct WheelState {
    bool grounded = false;
    float compression = 0;     // metres the spring is pushed in
    float load = 0;            // newtons the suspension pushes with
    float steerAngle = 0;      // degrees, positive to the right
    float spin = 0;            // degrees the wheel has turned about its axle
    float angularVelocity = 0; // degrees per second about the axle, forwards positive
    float slipAngle = 0;       // degrees between the wheel's heading and its motion
    bool sliding = false;      // the tyre is past its grip
    engine::Vector3 contactPoint{0, 0, 0};
    engine::Vector3 contactNormal{0, 1, 0};
    engine::Ref<engine::Collider> ground;
};

struct Wheel {
    WheelSetup setup;
    WheelState state;

private:
    friend class VehicleController;
    engine::Vector3 visualRestPosition{0, 0, 0};
    engine::Quaternion visualRestRotation{1, 0, 0, 0};
    engine::Ref<engine::Transform> boundVisual;
    engine::Vector3 anchorWorld{0, 0, 0};
};

} // namespace kits
