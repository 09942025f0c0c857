/*
 * Rides each kind of bike through the physics and checks its balance: righting itself from a
 * nudge, leaning by the amount a turn calls for, and recovering while only one wheel touches the
 * ground. The tests loop over both types and destroy each bike, then run a frame, before the next
 * one is made. Lean is read in degrees through AsBike, and steering, throttle and brake go in
 * through the vehicle's input record or the Cruise helper.
 */
#include "tests/kits/vehicle/VehicleFixture.h"
#include <algorithm>

using namespace vehicle_test;

namespace {

using BikeTest = VehicleTest;

// The types with two wheels; the loops below expect exactly two grounded wheels at rest.
constexpr VehicleType kBikes[] = {VehicleType::Scooter, VehicleType::Motorbike};

kits::BikeController& AsBike(VehicleController& v) {
    // The cast is unchecked, so it holds only for vehicles whose IsBike() is true, which the first
    // test asserts for both types.
    return static_cast<kits::BikeController&>(v);
}

TEST_F(BikeTest, StandsUpAtRestFromANudge) {
    for (VehicleType type : kBikes) {
        SCOPED_TRACE(content::TuningFor(type).name);
        VehicleController& v = Vehicle(type);
        ASSERT_TRUE(v.IsBike());
        v.GetTransform().SetRotation(QuatFromEuler({0, 0, 12}));
        Seconds(3);
        EXPECT_NEAR(AsBike(v).LeanAngle(), 0, 0.5f);
        EXPECT_EQ(v.GroundedWheels(), 2);
        EXPECT_LT(v.Speed(), 0.05f);
        Seconds(5);
        EXPECT_NEAR(AsBike(v).LeanAngle(), 0, 0.5f) << "and stays up";
        engine::Destroy(v.GetGameObject());
        Frames(1);
    }
}

TEST_F(BikeTest, LeansIntoTheTurnAsFarAsTheTurnNeeds) {
    for (VehicleType type : kBikes) {
        for (float steer : {0.6f, -0.6f}) {
            SCOPED_TRACE(std::string(content::TuningFor(type).name) + (steer > 0 ? " right" : " left"));
            VehicleController& v = Vehicle(type, {0, 0, -500});
            // Gets up to speed first. The drive goes on while the callback returns true, here
            // until 13.7 is reached or 20 seconds have passed.
            Drive(20, [&] {
                Cruise(v, 14);
                return v.ForwardSpeed() < 13.7f;
            });
            Drive(4, [&] {
                Cruise(v, 14);
                v.input.steer = steer;
                return true;
            });
            const float lean = AsBike(v).LeanAngle();
            // In a steady turn the sideways pull is speed times yaw rate, and the lean that
            // balances it against gravity is the arctangent of their ratio. At 14 m/s and 0.35
            // rad/s that is atan(4.9 / 9.81), about 26.5 degrees.
            const float balanced =
                std::atan(v.ForwardSpeed() * YawRate(v) / 9.81f) * 57.2957795f; // the turn's own lean
            // Multiplying by steer makes the value positive for a lean to either side as long as
            // it goes into the turn; with 0.6 the lean must exceed 8 / 0.6, about 13 degrees.
            EXPECT_GT(lean * steer, 8) << "into the turn";
            EXPECT_NEAR(lean, balanced, 3);
            EXPECT_LE(std::abs(lean), v.handling.balance.maxLean + 1);
            EXPECT_EQ(v.GroundedWheels(), 2);

            // Replaces the whole record, so the steering and throttle of the turn go as the brake
            // comes on.
            v.input = {.brake = 1};
            Seconds(5);
            EXPECT_NEAR(AsBike(v).LeanAngle(), 0, 1) << "upright again once stopped";
            engine::Destroy(v.GetGameObject());
            Frames(1);
        }
    }
}

TEST_F(BikeTest, BalancesOnOneWheel) {
    for (VehicleType type : kBikes) {
        SCOPED_TRACE(content::TuningFor(type).name);
        VehicleController& v = Vehicle(type);
        // No help in the air: only the balance on the ground can stand it up.
        v.handling.stability.airLevelling = 0;
        v.handling.stability.airLevellingDamping = 0;
        // Lets the wheels settle so that the rear one has a contact point to turn about.
        Seconds(1);
        // A wheelie with a lean: pitched up about the rear contact, the front wheel in the air.
        const kits::Wheel& rear = v.Wheels()[1];
        const Vector3 pivot = rear.state.contactPoint;
        const Quaternion pose = QuatFromEuler({-20, 0, 10});
        // Swings the body's position about the rear contact along with its rotation. Turning it in
        // place would push the rear wheel into the ground or lift it off.
        const Vector3 at = pivot + pose * (v.GetTransform().Position() - pivot);
        v.GetTransform().SetPositionAndRotation(at, pose);
        const float start = AsBike(v).LeanAngle();
        int oneWheelFrames = 0;
        float landingLean = 0;
        Drive(3, [&] {
            if (v.GroundedWheels() == 1) ++oneWheelFrames;
            // Keeps the lean of the first frame on two wheels after a spell on one; 0 marks that
            // nothing has been kept yet.
            if (v.GroundedWheels() == 2 && oneWheelFrames > 0 && landingLean == 0)
                landingLean = AsBike(v).LeanAngle();
            return true;
        });
        // Without a real spell on one wheel, the check on the landing lean below would say nothing
        // about balance.
        ASSERT_GT(oneWheelFrames, 10);
        EXPECT_LT(std::abs(landingLean), std::abs(start) * 0.5f) << "righted before the front came down";
        EXPECT_NEAR(AsBike(v).LeanAngle(), 0, 0.5f);
        engine::Destroy(v.GetGameObject());
        Frames(1);
    }
}

} // namespace
