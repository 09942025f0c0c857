/*
 * Drives whole vehicles through the physics and checks speed, gears, braking, boost, handbrake,
 * sleep, bad input and repeatability. A test places a vehicle, writes its input fields, lets time
 * run with Seconds or Drive, then reads back speed, gear, revs or position. The callback given to
 * Drive carries on by returning true and ends the run before its time limit by returning false. A
 * pedal set in one phase is still down in the next unless the test releases it, and several tests
 * build on that.
 */
#include "engine/core/Log.h"
#include "tests/kits/vehicle/VehicleFixture.h"
#include <algorithm>
#include <vector>

using namespace vehicle_test;

namespace {

using DrivingTest = VehicleTest;

// The start at z = -2800 leaves a long straight ahead: at 40 m/s, 60 s covers at most 2400 m. For
// that top speed the run must end above 38 m/s, and its peak may not pass 40.1 m/s.
TEST_F(DrivingTest, EveryTypeReachesItsTopSpeedOnTheFlatAndNoFurther) {
    for (VehicleType type : content::VehicleTypes()) {
        const content::VehicleTuning& tuning = content::TuningFor(type);
        SCOPED_TRACE(tuning.name);
        VehicleController& v = Vehicle(type, {0, 0, -2800});
        const float top = tuning.handling.speed.topSpeed;
        float fastest = 0;
        v.input.throttle = 1;
        Drive(60, [&] {
            fastest = std::max(fastest, v.ForwardSpeed());
            return true;
        });
        EXPECT_GT(v.ForwardSpeed(), top * 0.95f);
        EXPECT_LE(fastest, top + 0.1f);
        EXPECT_GT(UpRight(v), 0.99f);
        EXPECT_NEAR(Heading(v), 0, 1.0f) << "it runs straight";
        engine::Destroy(v.GetGameObject());
        Frames(1);
    }
}

TEST_F(DrivingTest, ShiftsUpThroughEveryGearAndBackDownWhenBraking) {
    VehicleController& v = Vehicle(VehicleType::Saloon, {0, 0, -2000});
    const int top = v.handling.gearbox.gearCount;
    std::vector<int> gears;
    auto connection = v.gearChanged.Connect([&](int g) { gears.push_back(g); });
    float highestRpm = 0;
    v.input.throttle = 1;
    Drive(40, [&] {
        highestRpm = std::max(highestRpm, v.EngineRpm());
        return true;
    });
    // With five gears the expected list is 1, 2, 3, 4, 5. Comparing it with the recorded changes
    // rules out a skipped gear, a repeat and a drop back on the way up.
    std::vector<int> up;
    for (int g = 1; g <= top; ++g)
        up.push_back(g);
    EXPECT_EQ(gears, up) << "first to top, one at a time, never skipping back";
    EXPECT_LE(highestRpm, v.handling.engine.maxRpm);
    EXPECT_GE(highestRpm, v.handling.gearbox.shiftUpRpm);

    gears.clear();
    v.input.throttle = 0;
    v.input.brake = 0.6f;
    // Braking ends at 0.7 m/s, short of standing still, because a brake held at a standstill
    // selects reverse and the box would then not end in neutral.
    Drive(20, [&] { return v.ForwardSpeed() > 0.7f; });
    v.input.brake = 0;
    Seconds(0.5);
    ASSERT_FALSE(gears.empty());
    // Read backwards, a slowing sequence such as 4, 3, 2, 1, 0 must ascend; one upshift in between
    // breaks the order.
    EXPECT_TRUE(std::is_sorted(gears.rbegin(), gears.rend())) << "only down while slowing";
    EXPECT_EQ(gears.back(), 0) << "neutral once standing with no pedal";
    // The order alone would also accept a jump from second straight to neutral, so first gear is
    // looked for separately.
    EXPECT_TRUE(std::find(gears.begin(), gears.end(), 1) != gears.end());
    EXPECT_TRUE(v.IsNeutral());
    EXPECT_NEAR(v.EngineRpm(), v.handling.engine.idleRpm, 50);
}

TEST_F(DrivingTest, AManualBoxShiftsOnlyWhenTold) {
    VehicleController& v = Vehicle(VehicleType::Saloon);
    v.handling.gearbox.automatic = false;
    v.input.throttle = 1;
    Seconds(1);
    EXPECT_TRUE(v.IsNeutral());
    EXPECT_LT(v.Speed(), 0.05f) << "neutral until shifted";
    v.ShiftUp();
    Seconds(3);
    EXPECT_EQ(v.CurrentGear(), 1) << "revs at the limiter, still first";
    EXPECT_GT(v.ForwardSpeed(), 5);
    v.input = {.brake = 1};
    Drive(10, [&] { return v.ForwardSpeed() > 0.05f; });
    v.ShiftDown();
    v.ShiftDown();
    v.input = {.throttle = 1};
    Seconds(2);
    EXPECT_TRUE(v.IsReverse());
    EXPECT_LT(v.ForwardSpeed(), -2) << "the throttle drives a manual's reverse";
}

TEST_F(DrivingTest, BrakesToAStopThenHeldAtTheStandstillBacksUp) {
    struct Case {
        const char* name;
        VehicleType type;
        float from;    // m/s
        float maxStop; // metres to a stop
    };
    // maxStop sets a least average deceleration, speed squared over twice the distance: 20 m/s in
    // 30 m needs about 6.7 m/s per second, 30 m/s in 55 m about 8.2.
    const Case cases[] = {
        {"small car", VehicleType::SmallCar, 20, 30},
        {"van", VehicleType::Van, 20, 35},
        {"sports car", VehicleType::SportsCar, 30, 55},
        {"motorbike", VehicleType::Motorbike, 20, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VehicleController& v = Vehicle(c.type, {0, 0, -1000});
        v.input.throttle = 1;
        Drive(30, [&] { return v.ForwardSpeed() < c.from; });
        v.input.throttle = 0;
        v.input.brake = 1;
        const float z0 = v.GetTransform().Position().z;
        Drive(10, [&] { return v.ForwardSpeed() > 0.05f; });
        EXPECT_LT(v.GetTransform().Position().z - z0, c.maxStop);
        // The lower bound is the distance covered at a steady 15 m/s per second of braking: 400 /
        // 30 is 13.3 m from 20 m/s, and 900 / 30 is 30 m from 30 m/s.
        EXPECT_GT(v.GetTransform().Position().z - z0, c.from * c.from / (2 * 15)) << "brakes, not a wall";

        // Keeping the brake down: reverse, and backwards no faster than the reverse top speed.
        float fastestBack = 0;
        // The brake is still fully down from the stop above, which is what selects reverse.
        // ForwardSpeed is negative going backwards, so it is negated to find the peak.
        Drive(12, [&] {
            fastestBack = std::max(fastestBack, -v.ForwardSpeed());
            return true;
        });
        EXPECT_TRUE(v.IsReverse());
        EXPECT_GT(fastestBack, v.handling.speed.reverseTopSpeed * 0.9f);
        EXPECT_LE(fastestBack, v.handling.speed.reverseTopSpeed + 0.1f);

        // The throttle brakes the backwards run, then pulls away forwards.
        v.input.brake = 0;
        v.input.throttle = 1;
        Seconds(4);
        EXPECT_EQ(v.CurrentGear() > 0, true);
        EXPECT_GT(v.ForwardSpeed(), 3);
        engine::Destroy(v.GetGameObject());
        Frames(1);
    }
}

TEST_F(DrivingTest, ANegativeThrottleReversesFromAStandstill) {
    VehicleController& v = Vehicle(VehicleType::Saloon);
    v.input.throttle = -1;
    Seconds(3);
    EXPECT_TRUE(v.IsReverse());
    EXPECT_LT(v.ForwardSpeed(), -3);
}

TEST_F(DrivingTest, NothingTheDriverAsksGetsThroughWhileInputIsNotAccepted) {
    VehicleController& v = Vehicle(VehicleType::Saloon);
    v.acceptInput = false;
    v.input = {.throttle = 1, .brake = 0, .steer = 1, .handbrake = false, .horn = true, .boost = true};
    Seconds(3);
    EXPECT_LT(glm::length(v.GetTransform().Position()), 0.05f);
    EXPECT_EQ(v.ThrottleApplied(), 0);
    EXPECT_EQ(v.SteerAngle(), 0);
    EXPECT_FALSE(v.HornHeld());
    EXPECT_TRUE(v.IsNeutral());
    EXPECT_NEAR(v.EngineRpm(), v.handling.engine.idleRpm, 50) << "the engine runs on by itself";

    // Rolling on when the driver is gone: no brake, no steering, it coasts.
    v.acceptInput = true;
    v.input = {.throttle = 1};
    Drive(20, [&] { return v.ForwardSpeed() < 15; });
    v.acceptInput = false;
    v.input = {.throttle = 0, .brake = 1, .steer = -1};
    const float heading = Heading(v);
    Seconds(1);
    // From about 15 m/s, a loss of under 1.5 m/s in one second fits coasting; the full stops
    // tested above average more than 5 m/s per second.
    EXPECT_GT(v.ForwardSpeed(), 13.5f);
    EXPECT_NEAR(Heading(v), heading, 0.5f);

    // Engine off: no revs, the box in park, and no drive until it runs again.
    v.SetEngineRunning(false);
    v.acceptInput = true;
    v.input = {.throttle = 1};
    Seconds(4);
    EXPECT_EQ(v.EngineRpm(), 0);
    EXPECT_LT(v.Speed(), 0.05f);
    // The throttle has been down since before the engine came back, so starting it is enough to
    // pull away without a fresh press.
    v.SetEngineRunning(true);
    Seconds(1);
    EXPECT_GT(v.ForwardSpeed(), 2);
}

TEST_F(DrivingTest, ResettingTheInputsLeavesReverseAndStraightensTheWheels) {
    VehicleController& v = Vehicle(VehicleType::SmallCar);
    v.input = {.throttle = 0, .brake = 1, .steer = 1, .boost = true};
    Seconds(2);
    ASSERT_TRUE(v.IsReverse());
    ASSERT_GT(v.SteerAngle(), 10);
    v.ResetInputs();
    EXPECT_TRUE(v.IsNeutral());
    EXPECT_EQ(v.SteerAngle(), 0);
    EXPECT_EQ(v.input.brake, 0);
    EXPECT_FALSE(v.input.boost);
    // Speeds are negative here, so a greater value is a slower roll: going from -4 to -3.5 m/s
    // passes. The reset clears the controls but leaves the momentum.
    const float rolling = v.ForwardSpeed();
    Seconds(1);
    EXPECT_GT(v.ForwardSpeed(), rolling) << "it rolls out, nothing drives it back";
    EXPECT_LT(v.ForwardSpeed(), 0);
}

TEST_F(DrivingTest, TheBoostPassesTheTopSpeedUntilItsReserveRunsOut) {
    VehicleController& v = Vehicle(VehicleType::Saloon, {0, 0, -2800});
    const float top = v.handling.speed.topSpeed;
    v.input.throttle = 1;
    // The car gets to 97% of its top speed on the engine first, so the limited reserve is spent
    // going past that speed and not on reaching it.
    Drive(40, [&] { return v.ForwardSpeed() < top * 0.97f; });
    v.input.boost = true;
    float fastest = 0;
    Drive(6, [&] {
        fastest = std::max(fastest, v.ForwardSpeed());
        return v.BoostReserve() > 0;
    });
    EXPECT_GT(fastest, top + 1);
    EXPECT_LE(fastest, top * v.handling.boost.topSpeedScale + 0.1f);
    Seconds(8);
    EXPECT_FALSE(v.IsBoosting());
    EXPECT_LE(v.ForwardSpeed(), top + 0.2f) << "held, but empty";
    v.input.boost = false;
    Seconds(2);
    EXPECT_GT(v.BoostReserve(), 10);
    v.input.boost = true;
    Seconds(0.1);
    EXPECT_TRUE(v.IsBoosting()) << "pressed again, it boosts on what came back";
}

TEST_F(DrivingTest, TheHandbrakeLocksTheRearWheelsAndSwingsTheTailOut) {
    // The same turn at 20 m/s with and without the handbrake pulled.
    float turned[2] = {};
    for (int pulled = 0; pulled < 2; ++pulled) {
        VehicleController& v = Vehicle(VehicleType::Saloon, {0, 0, -1000});
        v.input.throttle = 1;
        Drive(20, [&] { return v.ForwardSpeed() < 20; });
        // Replacing the whole input also drops the throttle, so both runs coast into the turn from
        // about 20 m/s and differ only in the handbrake.
        v.input = {.steer = 0.5f, .handbrake = pulled == 1};
        const float heading = Heading(v);
        bool rearSlid = false;
        Drive(1, [&] {
            for (const kits::Wheel& w : v.Wheels())
                if (w.setup.handbrake) rearSlid |= w.state.sliding;
            return true;
        });
        turned[pulled] = Heading(v) - heading;
        EXPECT_EQ(rearSlid, pulled == 1);
        for (const kits::Wheel& w : v.Wheels())
            if (w.setup.handbrake && pulled) {
                EXPECT_EQ(w.state.angularVelocity, 0) << "locked";
            }
        EXPECT_GT(UpRight(v), 0.9f);
        engine::Destroy(v.GetGameObject());
        Frames(1);
    }
    // If the plain turn changes the heading by 20, the handbrake turn must change it by more than
    // 26.
    EXPECT_GT(turned[1], turned[0] * 1.3f);
}

TEST_F(DrivingTest, AParkedVehicleSleepsAndWakesForAKnockOrItsDriver) {
    VehicleController& parked = Vehicle(VehicleType::SmallCar, {0, 0, 20});
    parked.SetEngineRunning(false);
    Seconds(4);
    ASSERT_TRUE(parked.Body()->IsSleeping());
    const Vector3 at = parked.GetTransform().Position();
    Seconds(2);
    EXPECT_EQ(parked.GetTransform().Position(), at) << "asleep it does not sink";

    VehicleController& rammer = Vehicle(VehicleType::Van, {0, 0, 0});
    rammer.input.throttle = 1;
    // Ends once the parked car has been pushed a metre, which proves the contact; the rammer then
    // brakes so it does not keep driving into it.
    Drive(10, [&] { return parked.GetTransform().Position().z < at.z + 1; });
    EXPECT_FALSE(parked.Body()->IsSleeping());
    rammer.input = {.brake = 1};
    Seconds(2);
    EXPECT_GT(parked.GetTransform().Position().z, at.z + 1) << "pushed along";
    EXPECT_EQ(parked.GroundedWheels(), 4);

    EXPECT_LT(parked.GetTransform().Position().z, at.z + 12) << "in park it skids, it does not roll away";
    // Releases the brake, which held at a standstill would send the rammer into reverse.
    rammer.input = {};
    Drive(10, [&] { return !parked.Body()->IsSleeping(); });
    ASSERT_TRUE(parked.Body()->IsSleeping());
    parked.SetEngineRunning(true);
    parked.input.throttle = 1;
    Seconds(2);
    EXPECT_GT(parked.ForwardSpeed(), 2);
}

TEST_F(DrivingTest, InputThatIsNotANumberIsReadAsNothing) {
    engine::LogCapture log;
    VehicleController& v = Vehicle(VehicleType::Saloon);
    v.input.throttle = std::nanf("");
    v.input.steer = std::numeric_limits<float>::infinity();
    v.input.brake = std::nanf("");
    Seconds(2);
    const Vector3 p = v.GetTransform().Position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_LT(glm::length(p), 0.05f);
    EXPECT_TRUE(std::isfinite(v.EngineRpm()));
    // Three bad fields over two seconds of frames share a single message.
    EXPECT_EQ(log.Count("not a number"), 1) << "said once, not every step";
}

TEST_F(DrivingTest, AVehicleWithoutABodyOrWheelsSaysSoAndTheFrameGoesOn) {
    engine::LogCapture log;
    GameObject& bare = GameObject::Create("Cart");
    auto& lone = bare.AddComponent<kits::CarController>();
    lone.input.throttle = 1;
    GameObject& box = GameObject::Create("Crate");
    box.GetTransform().SetPosition({5, 1, 0});
    box.AddComponent<BoxCollider>(Vector3(1, 1, 1));
    box.AddComponent<Rigidbody>();
    box.AddComponent<kits::CarController>().input.throttle = 1;
    Seconds(2);
    // Both texts must be in the same line, so one object's message cannot satisfy the other's
    // check.
    auto mentions = [&](std::string_view a, std::string_view b) {
        return std::any_of(log.Lines().begin(), log.Lines().end(), [&](const std::string& m) {
            return m.find(a) != std::string::npos && m.find(b) != std::string::npos;
        });
    };
    EXPECT_TRUE(mentions("Cart", "Rigidbody"));
    EXPECT_TRUE(mentions("Crate", "no wheels"));
    // The crate is 1 m tall and starts with its centre at y = 1; resting on the ground, its centre
    // is at 0.5.
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.05f) << "lies on its body";
}

TEST_F(DrivingTest, TheSameDriveEndsInTheSamePlace) {
    auto drive = [&] {
        VehicleController& v = Vehicle(VehicleType::SportsCar, {0, 0, 0}, 30);
        Drive(12, [&] {
            // The controls depend on Time::Now alone, so two drives get the same inputs only if
            // their clocks start alike. Without the engine restart in between, the second would
            // begin at a later time and steer differently.
            const double t = Time::Now();
            v.input.throttle = t < 6 ? 1.0f : 0.3f;
            v.input.steer = float(std::sin(t * 1.3));
            v.input.handbrake = t > 8 && t < 9;
            return true;
        });
        const Vector3 p = v.GetTransform().Position();
        const Quaternion q = v.GetTransform().Rotation();
        engine::Destroy(v.GetGameObject());
        Frames(1);
        return std::pair(p, q);
    };
    const auto first = drive();
    RestartEngine();
    Prepare();
    const auto second = drive();
    // The comparison has no tolerance, so even a small rounding difference between the runs fails.
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
}

} // namespace
