/*
 * Checks how vehicles corner, swerve, steer and land. The cornering tests first bring a vehicle up
 * to speed, calling Cruise on each frame to hold it, and only then turn the wheels, so the results
 * belong to a known speed. While the manoeuvre runs, the callbacks keep the worst value seen, such
 * as the lowest upright component or the deepest spring compression, because a check at the end
 * alone would miss a tilt that had already recovered.
 */
#include "tests/kits/vehicle/VehicleFixture.h"
#include <algorithm>
#include <vector>

using namespace vehicle_test;

namespace {

using HandlingTest = VehicleTest;

// The tests that loop over this list require exactly four grounded wheels, so a two-wheeler added
// here would fail them.
constexpr VehicleType kCars[] = {VehicleType::SmallCar, VehicleType::Saloon, VehicleType::SportsCar,
                                 VehicleType::Van, VehicleType::PoliceCar};

// The defaults of the two minimum fields are the best possible values, so std::min can only lower
// them. An upright value of 0.94 is a tilt of about 20 degrees.
struct Turn {
    float radius = 0;   // metres, from speed over yaw rate once settled
    float lowestUp = 1; // the body's up, vertical part, at its most tilted
    int fewestWheels = 4;
};

// Full lock to the right at a held speed, measured after the turn has settled.
Turn TurnAt(VehicleTest& test, VehicleController& v, float speed, float steer,
            const std::function<void(double, std::function<bool()>)>& drive) {
    Turn out;
    drive(30, [&] {
        Cruise(v, speed);
        return v.ForwardSpeed() < speed - 0.3f;
    });
    double settle = 0;
    drive(8, [&] {
        Cruise(v, speed);
        v.input.steer = steer;
        settle += kFrame;
        // Of the 8 s of turning, the first 3 are left out, so the lean and lift while entering the
        // turn do not count.
        if (settle > 3) {
            out.lowestUp = std::min(out.lowestUp, v.GetTransform().Up().y);
            out.fewestWheels = std::min(out.fewestWheels, v.GroundedWheels());
        }
        return true;
    });
    (void)test;
    // Radius is speed over yaw rate: 12 m/s at 0.6 rad/s gives 20 m. The floor of 0.001 rad/s
    // avoids a division by zero; a car that does not turn at 5 m/s reads as 5000 m.
    out.radius = std::abs(v.Speed() / std::max(std::abs(v.Body()->AngularVelocity().y), 1e-3f));
    return out;
}

TEST_F(HandlingTest, TurnsWiderTheFasterItGoesAndStaysOnItsWheels) {
    auto drive = [this](double s, std::function<bool()> each) { Drive(s, each); };
    for (VehicleType type : kCars) {
        SCOPED_TRACE(content::TuningFor(type).name);
        std::vector<float> radii;
        for (float speed : {5.0f, 12.0f, 20.0f}) {
            SCOPED_TRACE(speed);
            VehicleController& v = Vehicle(type, {0, 0, -500});
            const Turn t = TurnAt(*this, v, speed, 1, drive);
            radii.push_back(t.radius);
            EXPECT_GT(t.lowestUp, 0.94f) << "leans, never tips";
            EXPECT_EQ(t.fewestWheels, 4);
            engine::Destroy(v.GetGameObject());
            Frames(1);
        }
        // With a first radius of 6 m, the second must be above 9 m; if that is 10 m, the third
        // must be above 13 m.
        EXPECT_LT(radii[0], 10) << "a tight turn at walking pace";
        EXPECT_GT(radii[1], radii[0] * 1.5f);
        EXPECT_GT(radii[2], radii[1] * 1.3f);
    }
}

TEST_F(HandlingTest, SwervesAtSpeedWithoutRollingOver) {
    for (VehicleType type : kCars) {
        SCOPED_TRACE(content::TuningFor(type).name);
        VehicleController& v = Vehicle(type, {0, 0, -1500});
        const float speed = content::TuningFor(type).handling.speed.topSpeed * 0.7f;
        Drive(40, [&] {
            Cruise(v, speed);
            return v.ForwardSpeed() < speed - 0.5f;
        });
        float lowestUp = 1;
        double t = 0;
        Drive(8, [&] {
            Cruise(v, speed);
            // Hard left and right, turn about every second.
            v.input.steer = std::sin(t * 3.0) > 0 ? 1.0f : -1.0f;
            // The sine changes sign every pi / 3, about 1.05 s, which gives seven reversals in the
            // 8 s. It is zero on the first frame, which therefore steers left.
            t += kFrame;
            lowestUp = std::min(lowestUp, v.GetTransform().Up().y);
            return true;
        });
        v.input = {.brake = 1};
        Seconds(6);
        EXPECT_GT(lowestUp, 0.85f);
        EXPECT_EQ(v.GroundedWheels(), 4);
        EXPECT_GT(UpRight(v), 0.99f);
        engine::Destroy(v.GetGameObject());
        Frames(1);
    }
}

TEST_F(HandlingTest, SteersLessAtSpeed) {
    VehicleController& v = Vehicle(VehicleType::Saloon, {0, 0, -1500});
    v.input.steer = 1;
    Seconds(1);
    const float standing = v.SteerAngle();
    EXPECT_NEAR(standing, v.handling.steering.maxAngle, 0.01f);
    v.input.steer = 0;
    v.input.throttle = 1;
    // The run goes 1 m/s past highSpeed so that the steering limit has come all the way down to
    // highSpeedAngle before it is measured.
    Drive(30, [&] { return v.ForwardSpeed() < v.handling.steering.highSpeed + 1; });
    v.input.steer = -1;
    Seconds(0.5);
    EXPECT_NEAR(v.SteerAngle(), -v.handling.steering.highSpeedAngle, 0.5f);
    // The inner front wheel turns further than the outer one.
    const kits::Wheel& left = v.Wheels()[0];
    const kits::Wheel& right = v.Wheels()[1];
    // The steering is to the left, so the left wheel is the inner one. This makes sure the indices
    // mean the sides that the comparison relies on.
    ASSERT_LT(left.setup.anchor.x, right.setup.anchor.x);
    EXPECT_GT(std::abs(left.state.steerAngle), std::abs(right.state.steerAngle));
}

TEST_F(HandlingTest, DroppedItLandsAndSettlesOnItsWheels) {
    struct Case {
        const char* name;
        float height;
        Vector3 tilt; // Euler degrees
    };
    const Case cases[] = {
        {"level from 2 m", 2, {0, 0, 0}},
        {"nose down from 2 m", 2, {15, 0, 0}},
        {"rolled from 3 m", 3, {0, 0, 35}},
    };
    for (VehicleType type : content::VehicleTypes()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(content::TuningFor(type).name) + ", " + c.name);
            VehicleController& v = Vehicle(type);
            v.GetTransform().SetPositionAndRotation({0, c.height, 0}, QuatFromEuler(c.tilt));
            float deepest = 0;
            Drive(4, [&] {
                for (const kits::Wheel& w : v.Wheels())
                    deepest = std::max(deepest, w.state.compression);
                return true;
            });
            EXPECT_EQ(v.GroundedWheels(), int(v.Wheels().size()));
            EXPECT_GT(UpRight(v), 0.995f);
            EXPECT_LT(v.Speed(), 0.05f);
            EXPECT_LE(deepest, v.handling.suspension.restLength + 0.1f) << "the wheels never sink";
            // Resting on its springs: the body's boxes stay clear of the ground.
            std::vector<BoxCollider*> boxes = v.GetGameObject().GetComponentsInChildren<BoxCollider>();
            for (const BoxCollider* b : boxes)
                EXPECT_GT(b->GetBounds().Min().y, 0.1f);
            engine::Destroy(v.GetGameObject());
            Frames(1);
        }
    }
}

} // namespace
