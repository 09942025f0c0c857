// A vehicle running into people: below the speed that counts nobody is hurt, above it the hit
// grows with the speed, and nobody is hit twice in a moment.
#include "content/vehicles/VehicleTuning.h"
#include "tests/game/vehicles/DamageFixture.h"
#include <string>

using namespace damage_test;

namespace {

class DamageCollisionTest : public DamageTest {
protected:
    // Sends the car at `speed` straight at the person standing just ahead of its bumper. It
    // glides a hair above the ground with its wheels off, so it meets him at exactly that speed.
    void RunInto(ExtraVehicleControl& car, kits::HealthController& person, float speed) {
        const content::VehicleLayout& l = content::TuningFor(VehicleType::Saloon).layout;
        car.GetComponent<kits::VehicleController>()->SetEnabled(false);
        car.rbody->SetUseGravity(false);
        car.rbody->SetAngularVelocity(Vector3(0));
        Transform& t = car.GetTransform();
        t.SetPositionAndRotation(Vector3(t.Position().x, 0.05f, t.Position().z), QuatIdentity());
        person.GetTransform().SetPosition(t.Position() + Vector3(0, -0.05f, l.chassisSize.z / 2 + 0.35f));
        car.rbody->SetVelocity({0, 0, speed});
        Frames(4);
    }
};

TEST_F(DamageCollisionTest, AHitHurtsFiveTimesTheSpeedFromTenMetresASecond) {
    struct Case {
        float speed;
        float damage;
    };
    const Case cases[] = {{9.9f, 0}, {10, 50}, {12, 60}, {20.5f, 102}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        ExtraVehicleControl& car = Vehicle(VehicleType::Saloon, {0, 0, 0}, VehicleStatus::EmptyOn);
        kits::HealthController& person = Person({0, 0, 20});
        int hits = 0;
        auto counting = person.onReceiveDamage.Connect([&](kits::Damage& d) {
            ++hits;
            EXPECT_TRUE(d.activeRagdoll);
            EXPECT_TRUE(d.ignoreDefense);
            EXPECT_FLOAT_EQ(d.senselessTime, 2);
            EXPECT_EQ(d.sender.Get(), &car.GetTransform());
            EXPECT_GT(d.force.z, 0) << "thrown the way the car was going";
        });
        Seconds(0.5);
        RunInto(car, person, c.speed);
        EXPECT_FLOAT_EQ(1000 - person.CurrentHealth(), c.damage);
        EXPECT_EQ(hits, c.damage > 0 ? 1 : 0);
        Destroy(car.GetGameObject());
        Destroy(person.GetGameObject());
        Frames(1);
    }
}

TEST_F(DamageCollisionTest, SomeoneHitIsSparedForHalfASecond) {
    ExtraVehicleControl& car = Vehicle(VehicleType::Saloon, {0, 0, 0}, VehicleStatus::EmptyOn);
    kits::HealthController& person = Person({0, 0, 20});
    Seconds(0.5);
    const Vector3 start = car.GetTransform().Position();
    RunInto(car, person, 12);
    ASSERT_FLOAT_EQ(person.CurrentHealth(), 940);
    ASSERT_EQ(car.victimList.size(), 1u);

    // Backed off and driven in again at once: the same person is not hit a second time.
    car.GetTransform().SetPosition(start);
    Seconds(0.1);
    RunInto(car, person, 12);
    EXPECT_FLOAT_EQ(person.CurrentHealth(), 940);

    Seconds(0.4);
    EXPECT_TRUE(car.victimList.empty());
    car.GetTransform().SetPosition(start);
    Seconds(0.1);
    RunInto(car, person, 12);
    EXPECT_FLOAT_EQ(person.CurrentHealth(), 880) << "hit again once the moment has passed";
}

TEST_F(DamageCollisionTest, OnlyPeopleAreRunOver) {
    ExtraVehicleControl& car = Vehicle(VehicleType::Saloon, {0, 0, 0}, VehicleStatus::EmptyOn);
    kits::HealthController& bystander = Person({0, 0, 20});
    bystander.GetGameObject().SetTag("Untagged");
    Seconds(0.5);
    RunInto(car, bystander, 15);
    EXPECT_FLOAT_EQ(bystander.CurrentHealth(), 1000) << "a root not tagged as a person to hurt";
    EXPECT_FLOAT_EQ(car.health, 500) << "the car itself takes nothing from the knock";
}

} // namespace
