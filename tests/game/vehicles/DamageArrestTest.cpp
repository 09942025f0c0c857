// What damage to a vehicle costs the hero: the arrest gauge for wrecking traffic (never more
// than the vehicle had in it), the destroyed-vehicle counter the daily quests read, haptics.
#include "engine/core/Prefs.h"
#include "kits/sdk/HapticsSdk.h"
#include "tests/game/vehicles/DamageFixture.h"
#include <algorithm>
#include <string>

using namespace damage_test;

namespace {

using DamageArrestTest = DamageTest;

// Counts the matching haptics recorded so far, not since the last call, so a test takes a baseline
// first and compares the difference.
int Played(sdk::HapticPattern p) {
    const auto& played = sdk::HapticsSdk::Get().Played();
    return int(std::count_if(played.begin(), played.end(), [p](const auto& r) { return r.pattern == p; }));
}

// A saloon has 500 health and is worth 50 on the gauge, so a hit raises it by a tenth of the
// health it really takes. Of 34 pistol rounds of 15, the first 33 take 495; the last finds 5 left
// and adds 0.5, not 1.5.
TEST_F(DamageArrestTest, WreckingTrafficRaisesTheGaugeByExactlyItsAmountWhateverTheLastShot) {
    struct Case {
        std::string name;
        std::vector<int> shots;
    };
    const Case cases[] = {
        {"one shot of all its health", {500}},
        {"one shot of far more", {5000}},
        {"pistol rounds, the last one mostly wasted", std::vector<int>(34, 15)},
        {"most of it, then a rocket", {499, 120}},
        {"sniper rounds", {90, 90, 90, 90, 90, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gaugeRaises.clear();
        ExtraVehicleControl& car = Vehicle(VehicleType::Saloon, {0, 0, 0});
        Frames(2);
        for (int shot : c.shots)
            car.TakeDamage(Hit(shot, &hero->GetTransform()));
        EXPECT_LE(car.health, 0);
        EXPECT_NEAR(GaugeTotal(), 50, 1e-3f);
        EXPECT_EQ(gaugeRaises.size(), c.shots.size()) << "one raise per hit that landed";
        // Gives the wrecked car time to be removed before the next case puts another on the same
        // spot.
        Frames(2);
    }
}

TEST_F(DamageArrestTest, OnlyTheHerosDamageToTrafficRaisesTheGauge) {
    GameObject& officer = GameObject::Create("officer");
    // Hit while driving: the hero sits in his car, whose root carries his tag.
    ExtraVehicleControl& heroCar = Vehicle(VehicleType::SportsCar, {0, 0, 20}, VehicleStatus::Player);
    heroCar.GetGameObject().SetTag(content::tags::Player);
    // The seat is given no tag of its own, so a shot sent from it can be credited to the hero only
    // through the tag on the car's root.
    GameObject& seat = GameObject::Create("seat", heroCar.GetGameObject());
    struct Case {
        std::string name;
        VehicleStatus status;
        Transform* sender;
        float raised; // by a hit of 100
    };
    const Case cases[] = {
        {"the hero shoots traffic", VehicleStatus::AI, &hero->GetTransform(), 10},
        {"the hero shoots from his car", VehicleStatus::AI, &seat.GetTransform(), 10},
        {"the hero shoots a parked car", VehicleStatus::EmptyOff, &hero->GetTransform(), 0},
        {"the hero shoots a car left running", VehicleStatus::EmptyOn, &hero->GetTransform(), 0},
        {"the hero shoots the car he drives", VehicleStatus::Player, &hero->GetTransform(), 0},
        {"an officer shoots traffic", VehicleStatus::AI, &officer.GetTransform(), 0},
        {"a hit from nobody", VehicleStatus::AI, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gaugeRaises.clear();
        ExtraVehicleControl& car = Vehicle(VehicleType::Van, {0, 0, 0}, c.status);
        Frames(2);
        car.TakeDamage(Hit(100, c.sender));
        // The hit lands in full in each case, even where the gauge must not move. When it does
        // count, 100 of 500 health is worth 100 / 500 * 50 = 10.
        EXPECT_FLOAT_EQ(car.health, 400);
        EXPECT_FLOAT_EQ(GaugeTotal(), c.raised);
        // A car with 400 health left does not go by itself, and the next case needs its place.
        Destroy(car.GetGameObject());
        Frames(1);
    }
}

TEST_F(DamageArrestTest, EachVehicleTheHeroWrecksCountsOnceAndOthersNotAtAll) {
    Prefs& prefs = E().GetPrefs();
    ASSERT_FALSE(prefs.HasKey("VEHICLE_DESTROYED"));
    // A parked car on purpose: wrecking one leaves the arrest gauge alone but still counts as
    // destroyed.
    ExtraVehicleControl& shot = Vehicle(VehicleType::SmallCar, {0, 0, 0}, VehicleStatus::EmptyOff);
    ExtraVehicleControl& crushed = Vehicle(VehicleType::SmallCar, {0, 0, 10});
    Frames(2);
    const int medium = Played(sdk::HapticPattern::MediumImpact);
    const int heavy = Played(sdk::HapticPattern::HeavyImpact);
    shot.TakeDamage(Hit(400, &hero->GetTransform()));
    shot.TakeDamage(Hit(400, &hero->GetTransform()));
    shot.TakeDamage(Hit(400, &hero->GetTransform())); // already wrecked
    // With no sender this wreck adds a heavy haptic, but neither a medium one nor a count.
    crushed.TakeDamage(Hit(1000, nullptr));
    // Read before another frame runs, so the count must already be stored when the fatal
    // TakeDamage returns.
    EXPECT_EQ(prefs.GetInt("VEHICLE_DESTROYED"), 1);
    EXPECT_EQ(Played(sdk::HapticPattern::MediumImpact) - medium, 2) << "the hero's two hits that landed";
    EXPECT_EQ(Played(sdk::HapticPattern::HeavyImpact) - heavy, 2) << "each vehicle going up";
    Frames(2);

    ExtraVehicleControl& another = Vehicle(VehicleType::Scooter, {0, 0, 0});
    Frames(2);
    another.TakeDamage(Hit(900, &hero->GetTransform()));
    EXPECT_EQ(prefs.GetInt("VEHICLE_DESTROYED"), 2);
}

} // namespace
