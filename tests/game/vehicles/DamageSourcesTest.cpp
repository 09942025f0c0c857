// Shots, blasts and fists of the combat kit reach a vehicle through their own paths, wherever
// on the vehicle they land, and show sparks where they hit.
#include "content/vehicles/VehicleTuning.h"
#include "engine/core/Log.h"
#include "game/core/pools/ParticleElement.h"
#include "game/core/pools/SimpleParticleManager.h"
#include "kits/character/combat/Explosion.h"
#include "kits/character/combat/MeleeManager.h"
#include "tests/game/vehicles/DamageFixture.h"
#include <functional>
#include <string>

using namespace damage_test;

namespace {

using DamageSourcesTest = DamageTest;

// Sends shots, blasts, a punch and direct hits at vehicles standing at the origin and reads the
// health that is left. The first test runs a table of hits, each on a fresh saloon with 500
// health, and clears up after each so that one case doesn't affect the next. The others follow one
// shot to the spark it leaves and check that a negative hit changes nothing.
TEST_F(DamageSourcesTest, EveryKindOfHitTakesItsValueOffTheVehicle) {
    const content::VehicleLayout& saloon = content::TuningFor(VehicleType::Saloon).layout;
    const float side = saloon.chassisSize.x / 2;
    const float belt = saloon.chassisCentre.y;
    const float cabin = saloon.cabinCentre.y;
    struct Case {
        std::string name;
        std::function<void()> hit;
        float healthAfter;
    };
    const Case cases[] = {
        {"a shot into the body",
         [&] {
             Shoot({-10, belt, 0}, {0, belt, 0}, 15, &hero->GetTransform());
         },
         485},
        {"a shot into the cabin, a box of its own on a child",
         [&] {
             Shoot({-10, cabin, 0}, {0, cabin, 0}, 15, nullptr);
         },
         485},
        {"a blast inside the body",
         [&] {
             kits::Explode({0, belt, 0}, 5, 100, 0, nullptr, ~0);
         },
         400},
        {"a blast half its radius from the side",
         [&] {
             // Distance counts from the car's side, not its centre: 2.5 m out of a 5 m radius
             // leaves half of 100, so 500 drops to 450.
             kits::Explode({side + 2.5f, belt, 0}, 5, 100, 0, nullptr, ~0);
         },
         450},
        {"a blast out of reach",
         [&] {
             kits::Explode({side + 5.5f, belt, 0}, 5, 100, 0, nullptr, ~0);
         },
         500},
        {"a fist against the door",
         [&] {
             auto& melee = hero->AddComponent<kits::MeleeManager>();
             auto& fist = GameObject::Create("RightHand", *hero);
             melee.AddMember({"RightHand", &fist.GetTransform(), 0.3f});
             melee.combo = {{"", "RightHand", 20, 0.5f, 0.1f, 0.3f, 2}};
             // The hero moves before the fist: the fist is his child, so moving him afterwards
             // would carry it away from the door.
             hero->GetTransform().SetPosition({-side - 0.5f, 0, 0});
             fist.GetTransform().SetPosition({-side - 0.1f, belt, 0});
             // A failed ASSERT returns from this lambda only; the loop still goes on to check the
             // health.
             ASSERT_TRUE(melee.Attack());
         },
         480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExtraVehicleControl& car = Vehicle(VehicleType::Saloon, {0, 0, 0});
        Seconds(0.5);
        // Half a second on the ground must cost no health, or the figures in the table would be
        // off.
        ASSERT_FLOAT_EQ(car.health, 500);
        c.hit();
        Seconds(0.6);
        EXPECT_NEAR(car.health, c.healthAfter, 1);
        Destroy(car.GetGameObject());
        if (auto* melee = hero->GetComponent<kits::MeleeManager>()) Destroy(melee);
        hero->GetTransform().SetPosition({-30, 0, 0});
        // The old car gets a frame to go before the next one is placed on the same spot.
        Frames(1);
    }
}

TEST_F(DamageSourcesTest, SparksFlyFromWhereTheShotLandsBackTowardsTheShooter) {
    ExtraVehicleControl& car = Vehicle(VehicleType::SmallCar, {0, 0, 0});
    Frames(3);
    const float belt = content::TuningFor(VehicleType::SmallCar).layout.chassisCentre.y;
    Shoot({-10, belt, 0}, {0, belt, 0}, 15, &hero->GetTransform());
    Frames(6);
    ASSERT_LT(car.health, 500);
    game::SimpleParticleManager& particles = game::SimpleParticleManager::Instance();
    ASSERT_TRUE(particles.sparkFX);
    // The pool's copy is looked up by the template's name, so the find could return the template
    // itself; the check below rules that out.
    GameObject* spark = GameObject::Find(particles.sparkFX->GetGameObject().Name());
    ASSERT_TRUE(spark && spark->ActiveInHierarchy() && spark != &particles.sparkFX->GetGameObject())
        << "a spark from the pool is playing";
    const Vector3 at = spark->GetTransform().Position();
    EXPECT_NEAR(at.x, -content::TuningFor(VehicleType::SmallCar).layout.chassisSize.x / 2, 0.05f);
    EXPECT_NEAR(at.y, belt, 0.1f);
    EXPECT_LT(spark->GetTransform().Forward().x, -0.99f) << "facing back along the shot";
}

TEST_F(DamageSourcesTest, AHitOfNegativeDamageIsLoggedAndHealsNothing) {
    ExtraVehicleControl& car = Vehicle(VehicleType::Van, {0, 0, 0});
    Frames(2);
    // Down to 400 first, so that healing would show and could not be hidden by a cap at full
    // health.
    car.TakeDamage(Hit(100, nullptr));
    LogCapture log;
    car.TakeDamage(Hit(-300, &hero->GetTransform()));
    EXPECT_FLOAT_EQ(car.health, 400);
    EXPECT_TRUE(gaugeRaises.empty());
    EXPECT_TRUE(log.Contains("negative damage"));
}

} // namespace
