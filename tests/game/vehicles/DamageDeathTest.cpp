// A vehicle's end: it burns as its health runs out, announces its destruction once, blows up
// around it, leaves a wreck that flies apart and is cleared, and keeps the live count right.
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/pools/ParticleElement.h"
#include "game/core/pools/SimpleParticleManager.h"
#include "game/player/aim/LockOnSight.h"
#include "game/vehicles/AIContoller.h"
#include "game/vehicles/VehicleFire.h"
#include "game/vehicles/VehicleWreckage.h"
#include "game/world/DestroyFarObject.h"
#include "tests/game/vehicles/DamageFixture.h"
#include <string>

using namespace damage_test;

namespace {

using DamageDeathTest = DamageTest;
using game::VehicleFire;
using game::VehicleWreckage;

TEST_F(DamageDeathTest, ItAnnouncesItsDestructionOnceThenForgetsItsListeners) {
    ExtraVehicleControl& car = Vehicle(VehicleType::Saloon, {0, 0, 0});
    Frames(2);
    std::vector<std::string> heard;
    auto first = car.Destroyed.Connect([&](bool fromDestroy) {
        heard.push_back(fromDestroy ? "first: removed" : "first: blown up");
        // Listeners run while the wreck is still hidden. Whatever has to leave the vehicle can do
        // so before the wreck takes its place.
        EXPECT_FALSE(car.wreckage->GetGameObject().ActiveSelf()) << "riders go before the wreck shows";
    });
    auto second = car.Destroyed.Connect(
        [&](bool fromDestroy) { heard.push_back(fromDestroy ? "second: removed" : "second: blown up"); });
    // This reference turns false once the object is destroyed, so it can be tested after the
    // vehicle has gone.
    const Ref<GameObject> object(car.GetGameObject());
    // 499 of 500 leaves one point, which must not announce anything. The next hit brings health to
    // exactly 0, and that is already death.
    car.TakeDamage(Hit(499, nullptr));
    EXPECT_TRUE(heard.empty());
    car.TakeDamage(Hit(1, nullptr));
    car.TakeDamage(Hit(200, nullptr));
    EXPECT_EQ(heard, (std::vector<std::string>{"first: blown up", "second: blown up"}));
    // Dropping the listeners after the announcement is what keeps the removal at the end of the
    // frame from calling them again with fromDestroy set.
    EXPECT_TRUE(car.Destroyed.Empty());
    EXPECT_FLOAT_EQ(car.health, 0) << "hits on a dead vehicle change nothing";
    Frames(1);
    EXPECT_FALSE(object) << "gone at the end of the frame it died in";
    EXPECT_EQ(heard.size(), 2u) << "no second word when it is removed";
}

TEST_F(DamageDeathTest, AVehicleRemovedWhileListenedToSaysSo) {
    ExtraVehicleControl& car = Vehicle(VehicleType::Motorbike, {0, 0, 0});
    ExtraVehicleControl& quiet = Vehicle(VehicleType::Motorbike, {0, 0, 5});
    Frames(2);
    std::vector<bool> heard;
    auto listening = car.Destroyed.Connect([&](bool fromDestroy) { heard.push_back(fromDestroy); });
    Destroy(car.GetGameObject());
    // Nobody listens to this one, so its removal must pass without adding to what was heard.
    Destroy(quiet.GetGameObject());
    Frames(1);
    EXPECT_EQ(heard, std::vector<bool>{true});
}

TEST_F(DamageDeathTest, TheWreckIsLeftWhereTheVehicleStoodFliesApartAndIsClearedAfterTenSeconds) {
    const Vector3 at{6, 0, -4};
    ExtraVehicleControl& car = Vehicle(VehicleType::Saloon, at, VehicleStatus::AI, 30);
    // Lets the car settle first, so that the position noted next is where it really rests when it
    // blows up.
    Seconds(1);
    const Vector3 stood = car.GetTransform().Position();
    // Taken while the car still exists, because the wreck is reached through the car and has to be
    // followed after the car is gone.
    const Ref<VehicleWreckage> wreck(car.wreckage.Get());
    ASSERT_TRUE(wreck);
    EXPECT_FALSE(wreck->GetGameObject().ActiveSelf()) << "hidden while the vehicle is whole";
    // The argument includes inactive objects; without it the parts of a hidden wreck would not be
    // found.
    const std::vector<Rigidbody*> parts = wreck->GetGameObject().GetComponentsInChildren<Rigidbody>(true);
    ASSERT_GE(parts.size(), 5u) << "shell, bonnet, door and four wheels";

    kits::Damage hit = Hit(600, nullptr);
    hit.hitPosition = stood + Vector3(0.9f, 0.6f, 0);
    car.TakeDamage(hit);
    Frames(1);
    ASSERT_TRUE(wreck);
    EXPECT_TRUE(wreck->GetGameObject().ActiveInHierarchy());
    // The wreck must be cut loose from the car, or it would be destroyed along with it one frame
    // after the explosion.
    EXPECT_EQ(wreck->GetTransform().Parent(), nullptr);
    EXPECT_NEAR(glm::length(wreck->GetTransform().Position() - stood), 0, 0.05f);
    for (Rigidbody* part : parts) {
        // The parts fly freely but stay children of the wreck, so clearing the wreck clears them
        // too.
        EXPECT_EQ(part->GetTransform().Parent(), &wreck->GetTransform());
        EXPECT_GT(glm::length(part->Velocity()), 1) << part->GetGameObject().Name() << " flies";
    }
    Seconds(1);
    float highest = 0;
    for (Rigidbody* part : parts)
        highest = std::max(highest, part->GetTransform().Position().y);
    EXPECT_GT(highest, stood.y + 1.5f) << "thrown up, not only sideways";

    // With the second already played this comes to about 9.8 s after the explosion, and the next
    // step to about 10.1 s, one on each side of the ten second limit.
    Seconds(8.8);
    EXPECT_TRUE(wreck) << "still there just before its time";
    Seconds(0.3);
    EXPECT_FALSE(wreck);
}

TEST_F(DamageDeathTest, AVehicleWithoutAWreckIsSimplyRemoved) {
    // Built by hand, because the vehicles the fixture makes come with a wreck and a lock-on child,
    // and this test needs one with neither.
    GameObject& root = content::BuildPlainVehicle(VehicleType::Van, {0, 0, 0});
    root.AddComponent<game::AIVehicle>().SetVehicleStatus(VehicleStatus::AI);
    auto& bare = root.AddComponent<ExtraVehicleControl>();
    // No blast radius, so the test is about the removal alone.
    bare.blast.radius = 0;
    Frames(2);
    EXPECT_FALSE(bare.wreckage);
    EXPECT_EQ(bare.LockOnPoint(), &root.GetTransform()) << "aimed at its root when it has no lock-on child";
    const Ref<GameObject> object(root);
    bare.TakeDamage(Hit(500, nullptr));
    Frames(1);
    EXPECT_FALSE(object);
}

TEST_F(DamageDeathTest, AimingFindsTheLockOnPointFromAnyPartOfTheVehicle) {
    ExtraVehicleControl& car = Vehicle(VehicleType::PoliceCar, {0, 0, 0});
    Transform* cabin = car.GetTransform().Find("Cabin");
    ASSERT_NE(cabin, nullptr);
    // The cabin is only a child, so the search has to climb from the part that was hit to the
    // component on the root.
    game::ITargetable* target = game::FindTargetable(cabin->GetGameObject());
    ASSERT_EQ(target, static_cast<game::ITargetable*>(&car));
    ASSERT_NE(target->LockOnPoint(), nullptr);
    EXPECT_EQ(target->LockOnPoint()->GetGameObject().Tag(), content::tags::LockOnPoint);
    EXPECT_EQ(target->LockOnPoint()->Parent(), &car.GetTransform());
}

// The count goes 0, 4, 3, 2, 1 and ends at 0. Each step removes a vehicle in a different way, and
// each may lower the count once at most.
TEST_F(DamageDeathTest, TheLiveCountRisesOncePerVehicleAndFallsWhenOneGoes) {
    game::AIContoller& manager = GameObject::Create("AIController").AddComponent<game::AIContoller>();
    ExtraVehicleControl& a = Vehicle(VehicleType::SmallCar, {0, 0, 0});
    ExtraVehicleControl& b = Vehicle(VehicleType::SmallCar, {0, 0, 8});
    ExtraVehicleControl& c = Vehicle(VehicleType::SmallCar, {0, 0, 16});
    ExtraVehicleControl& pooled = Vehicle(VehicleType::SmallCar, {0, 0, 24});
    EXPECT_EQ(manager.currentVehicles(), 0) << "counted before their first frame, not when made";
    Frames(3);
    EXPECT_EQ(manager.currentVehicles(), 4);

    a.TakeDamage(Hit(500, nullptr));
    Frames(1);
    EXPECT_EQ(manager.currentVehicles(), 3) << "blown up";
    Destroy(b.GetGameObject());
    Frames(1);
    EXPECT_EQ(manager.currentVehicles(), 2) << "removed";
    // Back into the traffic pool, as the far clean-up does it: it takes it off the count itself.
    pooled.ResetData();
    manager.SetCurrentVehicles(manager.currentVehicles() - 1);
    pooled.GetGameObject().SetActive(false);
    Destroy(pooled.GetGameObject());
    Frames(1);
    EXPECT_EQ(manager.currentVehicles(), 1) << "a pooled vehicle is not taken off twice";
    // Forces the count to 0 while one counted vehicle is still alive, so its removal would bring
    // it to -1 if nothing stopped it there.
    manager.SetCurrentVehicles(0);
    Destroy(c.GetGameObject());
    Frames(1);
    EXPECT_EQ(manager.currentVehicles(), 0) << "never below nothing";
}

TEST_F(DamageDeathTest, OutOfTrafficItIsClearedAwayNearer) {
    struct Case {
        VehicleStatus to;
        float distance;
    };
    const Case cases[] = {{VehicleStatus::AI, 150},
                          {VehicleStatus::EmptyOff, 75},
                          {VehicleStatus::EmptyOn, 75},
                          {VehicleStatus::Player, 75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(game::VehicleStatusName(c.to)));
        ExtraVehicleControl& car = Vehicle(VehicleType::Saloon, {0, 0, 0}, VehicleStatus::AI);
        auto& clear = car.GetGameObject().AddComponent<game::DestroyFarObject>();
        Frames(2);
        // The car finds the clean-up component by itself during its first frames; until then a
        // change of status would have no distance to shorten.
        ASSERT_EQ(car.spawnClear.Get(), &clear);
        // Leaving traffic halves the distance from 150 to 75. The first case sets AI on a car
        // already in AI, which must change nothing.
        car.AIControl->SetVehicleStatus(c.to);
        EXPECT_FLOAT_EQ(clear.clearDistance, c.distance);
        car.AIControl->SetVehicleStatus(VehicleStatus::AI);
        EXPECT_FLOAT_EQ(clear.clearDistance, c.distance) << "back in traffic it keeps the nearer one";
        Destroy(car.GetGameObject());
        Frames(1);
    }
}

TEST_F(DamageDeathTest, ItBurnsAsItsHealthRunsOutAndGoesOutWhenHealed) {
    ExtraVehicleControl& car = Vehicle(VehicleType::Van, {0, 0, 0});
    auto* fire = car.GetComponent<VehicleFire>();
    ASSERT_TRUE(fire && fire->fire && fire->flames);
    Frames(2);
    // Damage adds up from step to step, and the note beside each gives the health left. With 500
    // at full, smoke starts below 250 and flames below 125, so 260 and 140 sit just above the two
    // limits and 240 and 120 just below.
    struct Step {
        int damage;
        VehicleFire::Stage stage;
        bool smokeShown, flamesEmitting;
    };
    const Step steps[] = {
        {0, VehicleFire::Stage::None, false, false},   // 500
        {240, VehicleFire::Stage::None, false, false}, // 260: scratched
        {20, VehicleFire::Stage::Smoke, true, false},  // 240: below half, smoking
        {100, VehicleFire::Stage::Smoke, true, false}, // 140
        {20, VehicleFire::Stage::Flames, true, true},  // 120: below a quarter, on fire
    };
    Transform* smokeAt = fire->fire->GetTransform().Find("Smoke");
    ASSERT_NE(smokeAt, nullptr);
    GameObject& smoke = smokeAt->GetGameObject();
    for (const Step& s : steps) {
        SCOPED_TRACE(car.health - float(s.damage));
        if (s.damage) car.TakeDamage(Hit(s.damage, nullptr));
        // Time for the stage to follow the health and for the smoke to have some particles to
        // count.
        Seconds(0.3);
        EXPECT_EQ(fire->stage(), s.stage);
        EXPECT_EQ(fire->fire->ActiveInHierarchy(), s.smokeShown);
        EXPECT_EQ(smoke.ActiveInHierarchy(), s.smokeShown);
        // The fire object is already shown at the smoke stage, so being active does not mean
        // flames; only their emission tells the two stages apart.
        EXPECT_EQ(fire->flames->IsEmitting(), s.flamesEmitting);
        if (s.smokeShown) {
            EXPECT_GT(smoke.GetComponent<ParticleSystem>()->ParticleCount(), 0);
        }
    }
    // Resetting restores the health, and a single frame is then enough to put the fire out and
    // hide it.
    car.ResetData();
    Frames(1);
    EXPECT_EQ(fire->stage(), VehicleFire::Stage::None);
    EXPECT_FALSE(fire->fire->ActiveSelf()) << "back in traffic as good as new";
}

TEST_F(DamageDeathTest, TheBlastHurtsWhatIsNearAndShowsItsEffect) {
    // The distances sit on both sides of the blast's edge: the car at 3.5 m and the person at 4 m
    // are caught, the person at 9 m and the car at 12 m are not.
    ExtraVehicleControl& car = Vehicle(VehicleType::Saloon, {0, 0, 0});
    ExtraVehicleControl& neighbour = Vehicle(VehicleType::Saloon, {3.5f, 0, 0});
    ExtraVehicleControl& farCar = Vehicle(VehicleType::Saloon, {12, 0, 0});
    kits::HealthController& near = Person({0, 0, 4});
    kits::HealthController& far = Person({0, 0, 9});
    Seconds(0.5);
    // A copy, because the car is gone after the next frame and the blast's values are still needed
    // below.
    const game::VehicleBlast blast = car.blast;
    kits::Damage hit = Hit(500, &hero->GetTransform());
    hit.hitPosition = {0, 0.6f, 0};
    car.TakeDamage(hit);
    // The fatal hit has already raised the gauge for the hero's own target. Emptying the list
    // here, before the frame in which the blast lands, leaves only what the blast adds.
    gaugeRaises.clear();
    Frames(1);
    EXPECT_LT(neighbour.health, 500);
    EXPECT_GT(neighbour.health, 500 - blast.damage) << "less than its full force at a distance";
    EXPECT_FLOAT_EQ(farCar.health, 500);
    EXPECT_LT(near.CurrentHealth(), 1000);
    EXPECT_FLOAT_EQ(far.CurrentHealth(), 1000);
    // The blast is charged at the same rate as a shot: a neighbour left with 440 would have lost
    // 60, worth 60 / 500 * 50 = 6.
    EXPECT_NEAR(GaugeTotal(), (500 - neighbour.health) / 500 * 50, 1e-3f)
        << "the hero answers for what his wreck's blast does to traffic";

    ASSERT_TRUE(blast.effect);
    GameObject* fx = GameObject::Find(blast.effect->GetGameObject().Name());
    // The search goes by name, so it could return the effect that is copied from; the second half
    // makes sure this is the one spawned for the explosion.
    ASSERT_TRUE(fx && fx != &blast.effect->GetGameObject());
    EXPECT_TRUE(fx->ActiveInHierarchy());
    EXPECT_NEAR(fx->GetTransform().Position().x, 0, 0.2f);
    EXPECT_NEAR(fx->GetTransform().Position().z, 0, 0.2f);
    EXPECT_TRUE(fx->GetComponent<AudioSource>()->IsPlaying()) << "with its bang";
    Seconds(4);
    // The effect is switched off rather than destroyed, which is why the plain pointer can still
    // be used after four seconds.
    EXPECT_FALSE(fx->ActiveInHierarchy()) << "back in its pool once the smoke is gone";
}

} // namespace
