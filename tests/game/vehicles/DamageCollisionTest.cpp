// A vehicle running into people: below the speed that counts nobody is hurt, above it the hit
// grows with the speed, and nobody is hit twice in a moment. The hero's car rams riders off bikes.
#include "content/vehicles/VehicleTuning.h"
#include "game/vehicles/VehicleComponent.h"
#include "tests/game/vehicles/DamageFixture.h"
#include <string>

using namespace damage_test;

namespace {

class DamageCollisionTest : public DamageTest {
protected:
    // Sets the car gliding along +z at `speed`, a hair above the ground with its wheels off, so
    // it meets what stands ahead at exactly that speed; returns its front bumper's middle.
    Vector3 Glide(ExtraVehicleControl& car, float speed) {
        // The bumper is worked out from the saloon's layout whatever car is passed in, so these
        // helpers fit saloons only.
        const content::VehicleLayout& l = content::TuningFor(VehicleType::Saloon).layout;
        // With the controller, gravity and spin all out of play, nothing but the collision itself
        // changes the speed set below.
        car.GetComponent<kits::VehicleController>()->SetEnabled(false);
        car.rbody->SetUseGravity(false);
        car.rbody->SetAngularVelocity(Vector3(0));
        Transform& t = car.GetTransform();
        // Keeps the car's place on the ground plane but turns it to face +z, so that the bumper
        // lies half a chassis length ahead of its centre.
        t.SetPositionAndRotation(Vector3(t.Position().x, 0.05f, t.Position().z), QuatIdentity());
        car.rbody->SetVelocity({0, 0, speed});
        return Vector3(t.Position().x, 0, t.Position().z + l.chassisSize.z / 2);
    }
    // Into the person standing just ahead of the bumper.
    void RunInto(ExtraVehicleControl& car, kits::HealthController& person, float speed) {
        // Glide runs first because the person is placed from the bumper position it returns. The
        // 0.35 m gap keeps the two from starting out overlapped, and four frames are enough to
        // close it at the speeds used here.
        person.GetTransform().SetPosition(Glide(car, speed) + Vector3(0, 0, 0.35f));
        Frames(4);
    }
};

// Damage is five times the speed with the fraction dropped, so 20.5 m/s gives 102 and not 102.5.
// Below the threshold it is nothing at all: 9.9 m/s gives 0, not 49.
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
            // The contact can last several of the frames RunInto plays, so hits are counted to
            // show that one collision hurts once.
            ++hits;
            EXPECT_TRUE(d.activeRagdoll);
            EXPECT_TRUE(d.ignoreDefense);
            EXPECT_FLOAT_EQ(d.senselessTime, 2);
            // The sender is the car's own root, not a driver.
            EXPECT_EQ(d.sender.Get(), &car.GetTransform());
            EXPECT_GT(d.force.z, 0) << "thrown the way the car was going";
        });
        Seconds(0.5);
        RunInto(car, person, c.speed);
        EXPECT_FLOAT_EQ(1000 - person.CurrentHealth(), c.damage);
        EXPECT_EQ(hits, c.damage > 0 ? 1 : 0);
        // Both are removed, and a frame is run to let that happen, because the next case builds
        // its car and person in the same places.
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
    // The list holds those hit lately. A person on it is spared, and the entry has to run out
    // before the car can hurt them again.
    ASSERT_EQ(car.victimList.size(), 1u);

    // Backed off and driven in again at once: the same person is not hit a second time.
    car.GetTransform().SetPosition(start);
    // Together with the few frames of each run this stays well inside the half second, so the
    // second collision must still find the person listed.
    Seconds(0.1);
    RunInto(car, person, 12);
    EXPECT_FLOAT_EQ(person.CurrentHealth(), 940);

    // Added to the 0.1 s above and the frames of both runs, this takes the time since the first
    // hit past half a second.
    Seconds(0.4);
    EXPECT_TRUE(car.victimList.empty());
    car.GetTransform().SetPosition(start);
    Seconds(0.1);
    // RunInto sets the speed afresh, so this collision is worth the same 12 * 5 = 60 as the first:
    // 940 becomes 880.
    RunInto(car, person, 12);
    EXPECT_FLOAT_EQ(person.CurrentHealth(), 880) << "hit again once the moment has passed";
}

TEST_F(DamageCollisionTest, OnlyPeopleAreRunOver) {
    ExtraVehicleControl& car = Vehicle(VehicleType::Saloon, {0, 0, 0}, VehicleStatus::EmptyOn);
    kits::HealthController& bystander = Person({0, 0, 20});
    // Only the tag differs from the people in the other tests. At 15 m/s a tagged person would
    // lose 75.
    bystander.GetGameObject().SetTag("Untagged");
    Seconds(0.5);
    RunInto(car, bystander, 15);
    EXPECT_FLOAT_EQ(bystander.CurrentHealth(), 1000) << "a root not tagged as a person to hurt";
    EXPECT_FLOAT_EQ(car.health, 500) << "the car itself takes nothing from the knock";
}

TEST_F(DamageCollisionTest, TheHerosCarRamsTheRiderOffABikeAndLeavesItRunning) {
    struct Case {
        std::string name;
        bool heroDriving, ridden;
        VehicleStatus bikeStatus;
        float speed;
        VehicleStatus after;
        bool thrown;
    };
    const Case cases[] = {
        {"the hero rams a ridden bike", true, true, VehicleStatus::AI, 12, VehicleStatus::EmptyOn, true},
        {"the hero rams a parked bike", true, false, VehicleStatus::EmptyOff, 12, VehicleStatus::EmptyOn,
         false},
        {"the hero nudges a ridden bike", true, true, VehicleStatus::AI, 9.9f, VehicleStatus::AI, false},
        {"traffic rams a ridden bike", false, true, VehicleStatus::AI, 12, VehicleStatus::AI, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gaugeRaises.clear();
        ExtraVehicleControl& car = Vehicle(VehicleType::Saloon, {0, 0, 0}, VehicleStatus::Player);
        // The car has the Player status in all four cases, so the tag on its root is the one thing
        // that tells the hero's car from traffic here.
        if (c.heroDriving) car.GetGameObject().SetTag(content::tags::Player);
        // Turned by 90 degrees, the bike stands across the car's path and is struck on its side.
        ExtraVehicleControl& bike = Vehicle(VehicleType::Motorbike, {0, 0, 30}, c.bikeStatus, 90);
        auto& seat = *bike.GetComponent<game::VehicleComponent>();
        GameObject* rider = nullptr;
        if (c.ridden) {
            rider = &GameObject::Create("Rider", &seat.sitPoint->GetGameObject().GetTransform());
            // Kinematic, so the physics of the crash cannot move the rider; leaving the seat shows
            // up as a lost parent.
            rider->AddComponent<Rigidbody>().SetKinematic(true);
        }
        Seconds(0.5);
        const Vector3 bumper = Glide(car, c.speed);
        bike.GetTransform().SetPosition(bumper + Vector3(0, 0, 0.7f));
        Frames(4);
        // A ram by the hero leaves even a parked bike with its engine on, so EmptyOff becomes
        // EmptyOn. A nudge or a ram by traffic leaves the status as it was.
        EXPECT_EQ(bike.AIControl->vehicleStatus(), c.after);
        if (rider) {
            EXPECT_EQ(rider->GetTransform().Parent() == nullptr, c.thrown);
        }
        // The 15 is for the rider, not the bike: ramming the parked bike changes its status but
        // raises nothing.
        EXPECT_FLOAT_EQ(GaugeTotal(), c.thrown ? 15 : 0) << "a rider knocked off is the hero's crime";
        Destroy(car.GetGameObject());
        Destroy(bike.GetGameObject());
        // A thrown rider is no longer a child of the bike and would outlive it, so he is removed
        // separately.
        if (rider) Destroy(rider);
        Frames(1);
    }
}

} // namespace
