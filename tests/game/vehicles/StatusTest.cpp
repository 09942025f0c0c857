// Who drives a vehicle is its status: a parked vehicle ignores every driver, one left idling
// runs its engine, traffic drives on the AI driver's outputs and the hero's car on his
// controls; and whatever the status, the driver sees the kit's gear, revs and speed.
#include "engine/audio/AudioSource.h"
#include "kits/vehicle/body/VehicleSounds.h"
#include "kits/vehicle/controls/VehicleControlsHub.h"
#include "tests/game/vehicles/CityVehicleTest.h"

namespace {

using content::VehicleType;
using game::VehicleStatus;

class StatusTest : public testing_support::CityVehicleTest {};

TEST_F(StatusTest, EachStatusDecidesWhoseInputsReachTheWheels) {
    struct Case {
        VehicleStatus status;
        bool playerDriving; // the hero's driving controls are on, throttle held
        bool engineOn, moves;
    } cases[] = {
        {VehicleStatus::EmptyOff, true, false, false},
        {VehicleStatus::EmptyOn, true, true, false},
        {VehicleStatus::AI, false, true, true},
        {VehicleStatus::Player, false, true, false}, // nobody holds the controls
        {VehicleStatus::Player, true, true, true},
    };
    kits::VehicleControlsHub& hub = *kits::VehicleControlsHub::Instance();
    float ahead = 8;
    for (const Case& c : cases) {
        engine::GameObject& v = Park(VehicleType::SmallCar, ahead);
        ahead += 12;
        auto& ai = *v.GetComponent<game::AIVehicle>();
        auto& kit = *v.GetComponent<kits::VehicleController>();
        ai.AIAccel = 1; // the AI driver floors it whatever the status
        ai.SetVehicleStatus(c.status);
        hub.SetDriving(c.playerDriving);
        if (c.playerDriving) Hold(engine::Key::W, true);
        E().RunFor(2);
        const std::string what(game::VehicleStatusName(c.status));
        EXPECT_EQ(kit.IsEngineRunning(), c.engineOn) << what;
        EXPECT_EQ(v.GetComponent<kits::VehicleSounds>()->EngineSource()->mute, !c.engineOn) << what;
        if (c.moves)
            EXPECT_GT(kit.Speed(), 5) << what;
        else
            EXPECT_LT(kit.Speed(), 0.2f) << what;
        if (c.playerDriving) Hold(engine::Key::W, false);
        hub.SetDriving(false);
        engine::DestroyImmediate(&v);
    }
}

TEST_F(StatusTest, TheAIDriverReversesBrakesAndSteersThroughTheSameWheels) {
    engine::GameObject& v = Park(VehicleType::Saloon);
    auto& ai = *v.GetComponent<game::AIVehicle>();
    auto& kit = *v.GetComponent<kits::VehicleController>();
    ai.SetVehicleStatus(VehicleStatus::AI);
    ai.AIAccel = -1;
    E().RunFor(2);
    EXPECT_LT(kit.ForwardSpeed(), -2) << "a negative throttle backs up";
    EXPECT_EQ(kit.CurrentGear(), -1);
    ai.AIAccel = 1;
    E().RunFor(3);
    EXPECT_GT(kit.ForwardSpeed(), 5);
    ai.AISteer = 0.5f;
    E().RunFor(0.3);
    EXPECT_GT(kit.SteerAngle(), 1) << "turning right";
    // The mirrors follow the kit.
    EXPECT_NEAR(ai.vehicleSpeed, 2.7f * kit.Speed(), 0.5f);
    EXPECT_EQ(ai.currentGear, kit.CurrentGear());
    EXPECT_NEAR(ai.motorRPM, kit.EngineRpm(), 400);
    EXPECT_TRUE(ai.automaticGear);
    EXPECT_FALSE(ai.neutralGear);
    ai.AIAccel = 0;
    ai.AISteer = 0;
    ai.AIBrake = true;
    EXPECT_TRUE(RunUntil([&] { return kit.Speed() < 0.3f; }, 4)) << "the brake stops it";
}

} // namespace
