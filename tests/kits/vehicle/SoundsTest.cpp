/*
 * Checks that a vehicle's audio sources follow its state: engine pitch and volume with the revs,
 * the horn with the driver's input, and the door with explicit calls. The tests keep references to
 * the sources and read their live fields after letting time run, because the engine and horn react
 * to state as frames pass, while a door sound is checked straight after its call.
 */
#include "engine/audio/AudioSource.h"
#include "kits/vehicle/body/VehicleSounds.h"
#include "tests/kits/vehicle/VehicleFixture.h"

using namespace vehicle_test;

namespace {

using SoundsTest = VehicleTest;

TEST_F(SoundsTest, TheEngineSingsWithItsRevsAndFallsSilentWhenOff) {
    VehicleController& v = Vehicle(VehicleType::Saloon, {0, 0, -500});
    kits::VehicleSounds& s = *v.Sounds();
    Seconds(1);
    AudioSource& engineSound = *s.EngineSource();
    EXPECT_TRUE(engineSound.IsPlaying());
    EXPECT_FALSE(engineSound.mute);
    const float idlePitch = engineSound.pitch;
    EXPECT_NEAR(idlePitch, s.idlePitch, 0.05f);
    v.input.throttle = 1;
    // Stops 200 rpm short of the upshift, because a gear change would drop the revs, and the pitch
    // with them, before they are read.
    Drive(20, [&] { return v.EngineRpm() < v.handling.gearbox.shiftUpRpm - 200; });
    EXPECT_GT(engineSound.pitch, idlePitch + 0.8f);
    EXPECT_GT(engineSound.volume, s.idleVolume);

    v.SetEngineRunning(false);
    Seconds(0.2);
    EXPECT_TRUE(engineSound.mute);
    v.SetEngineRunning(true);
    Seconds(0.2);
    EXPECT_FALSE(engineSound.mute);
}

TEST_F(SoundsTest, TheHornSoundsWhileTheDriverHoldsIt) {
    VehicleController& v = Vehicle(VehicleType::Van);
    AudioSource& horn = *v.Sounds()->HornSource();
    v.input.horn = true;
    Seconds(0.5);
    EXPECT_TRUE(horn.IsPlaying());
    Seconds(2);
    EXPECT_TRUE(horn.IsPlaying()) << "for as long as it is held";
    v.input.horn = false;
    Seconds(0.1);
    EXPECT_FALSE(horn.IsPlaying());
    v.acceptInput = false;
    // The horn is asked for again, so the silence can only come from input not being accepted.
    v.input.horn = true;
    Seconds(0.5);
    EXPECT_FALSE(horn.IsPlaying()) << "nobody at the wheel";
}

TEST_F(SoundsTest, ACarsDoorsOpenAndShutAudiblyAndABikeHasNone) {
    auto& car = static_cast<kits::CarController&>(Vehicle(VehicleType::SmallCar));
    Seconds(0.1);
    AudioSource& door = *car.Sounds()->DoorSource();
    EXPECT_FALSE(door.IsPlaying());
    car.PlayDoorSound(true);
    EXPECT_TRUE(door.IsPlaying());
    Seconds(1);
    EXPECT_FALSE(door.IsPlaying());
    car.PlayDoorSound(false);
    EXPECT_TRUE(door.IsPlaying());

    VehicleController& bike = Vehicle(VehicleType::Scooter, {5, 0, 0});
    EXPECT_EQ(dynamic_cast<kits::CarController*>(&bike), nullptr);
    // The scooter is not a CarController and so has no PlayDoorSound; its sounds are called
    // directly to show that the request stays silent.
    bike.Sounds()->PlayOpenDoor();
    EXPECT_FALSE(bike.Sounds()->DoorSource()->IsPlaying());
}

} // namespace
