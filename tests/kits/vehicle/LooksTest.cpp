/*
 * Compares what is drawn with what the physics computes. The first test matches each wheel's
 * visual to its radius, steering angle and distance travelled; the second follows the body's
 * visual frame by frame and bounds both its lag and the evenness of its movement.
 */
#include "tests/kits/vehicle/VehicleFixture.h"
#include <algorithm>

using namespace vehicle_test;

namespace {

using LooksTest = VehicleTest;

TEST_F(LooksTest, WheelLooksSitOnTheGroundSteerAndRollWithTheRoad) {
    for (VehicleType type : {VehicleType::Van, VehicleType::Motorbike}) {
        SCOPED_TRACE(content::TuningFor(type).name);
        VehicleController& v = Vehicle(type, {0, 0, -500});
        // No throttle is given, so the vehicle stays facing +z and a wheel's world heading can be
        // compared directly with its steering angle.
        v.input.steer = 1;
        Seconds(2);
        for (const kits::Wheel& w : v.Wheels()) {
            const Transform& look = *w.setup.visual;
            EXPECT_NEAR(look.Position().y, w.setup.radius, 0.03f) << "touching the ground";
            const Vector3 heading = look.Forward();
            if (w.setup.steered) {
                EXPECT_NEAR(std::atan2(heading.x, heading.z) * 57.2957795f, w.state.steerAngle, 0.5f);
                EXPECT_GT(w.state.steerAngle, 10);
            } else {
                EXPECT_NEAR(heading.x, 0, 1e-3f);
            }
        }

        v.input = {.throttle = 0.6f};
        Seconds(2);
        const kits::Wheel& rear = v.Wheels().back();
        const Quaternion before = rear.setup.visual->LocalRotation();
        const float z = v.GetTransform().Position().z;
        Frames(3);
        const float rolled = v.GetTransform().Position().z - z;
        const Quaternion turn = rear.setup.visual->LocalRotation() * glm::inverse(before);
        // Rolling 0.2 m on a wheel of 0.4 m radius turns it 0.5 rad, with a tenth of that as
        // tolerance. Three frames keep the turn small, since past half a turn the angle and axis
        // become ambiguous.
        EXPECT_NEAR(glm::angle(turn), rolled / rear.setup.radius, 0.1f * rolled / rear.setup.radius);
        EXPECT_GT(glm::axis(turn).x, 0.99f) << "rolling forwards about its axle";
        engine::Destroy(v.GetGameObject());
        Frames(1);
    }
}

TEST_F(LooksTest, TheBodyLookMovesSmoothlyBetweenPhysicsSteps) {
    VehicleController& v = Vehicle(VehicleType::Saloon, {0, 0, -500});
    v.input.throttle = 1;
    Drive(20, [&] { return v.ForwardSpeed() < 20; });
    const Transform& look = *v.visual;
    float lastShown = look.Position().z, shortest = 1e9f, longest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        const float shown = look.Position().z;
        const float behind = v.GetTransform().Position().z - shown;
        EXPECT_GE(behind, -1e-3f);
        EXPECT_LE(behind, v.ForwardSpeed() * 0.02f + 0.01f) << "never more than a step behind";
        shortest = std::min(shortest, shown - lastShown);
        longest = std::max(longest, shown - lastShown);
        lastShown = shown;
    }
    // Frames of 1/60 s over steps of 1/50 s: each frame shows about a frame's travel, not the
    // jumps of whole steps.
    const float frameTravel = v.ForwardSpeed() / 60;
    // At 20 m/s a frame covers 0.33 m, so each change must lie between 0.27 and 0.4 m. Unsmoothed,
    // 60 frames over 50 steps would leave some frames with no movement at all, and the shortest
    // would be zero.
    EXPECT_GT(shortest, frameTravel * 0.8f);
    EXPECT_LT(longest, frameTravel * 1.2f);
}

} // namespace
