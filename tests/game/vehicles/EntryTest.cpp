// Getting into vehicles, driving them and getting out, through the city's loop: the door in
// reach and the vehicle button, the get-in sequence with its animation events, the hand-over
// of controls and cameras, driving on the keys, getting out, and the vehicle left behind.
#include "engine/anim/Animator.h"
#include "engine/core/Prefs.h"
#include "engine/input/OnScreenButton.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/core/UIControl.h"
#include "game/ui/UIFocusUtility.h"
#include "game/vehicles/AIContoller.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/VehicleBtn.h"
#include "kits/character/HealthController.h"
#include "kits/vehicle/camera/DrivingCamera.h"
#include "kits/vehicle/controls/VehicleControlsHub.h"
#include "tests/game/vehicles/CityVehicleTest.h"

namespace {

using content::VehicleType;
using engine::Key;

// Takes the hero through getting in, driving and getting out with key presses, and in a few tests
// calls the driving component directly. A trip starts with a door coming into reach, which sets
// canEnter and shows the button; E then starts the animation, inVehicle turns true once he has the
// wheel, and the motor coming back on marks the end of getting out. Because this takes many
// frames, the tests wait with RunUntil and a time limit. Hud and Hub dereference the stage's
// singletons unchecked, so both must exist first.
class EntryTest : public testing_support::CityVehicleTest {
protected:
    game::UIControl& Hud() { return *game::ExtraStageManager::Instance()->UIControl; }
    kits::VehicleControlsHub& Hub() { return *kits::VehicleControlsHub::Instance(); }
};

TEST_F(EntryTest, IntoACarDriveItAndOutAgain) {
    engine::GameObject& car = Park(VehicleType::Saloon);
    auto* status = car.GetComponent<game::AIVehicle>();
    auto* kit = car.GetComponent<kits::VehicleController>();
    ASSERT_FALSE(Drive().canEnter);
    ASSERT_TRUE(GetIn(car));
    // Taking the wheel swaps things in pairs: the walking HUD and camera go off as the driving
    // ones come on, and the motor stops so that the keys no longer walk him.
    EXPECT_EQ(status->vehicleStatus(), game::VehicleStatus::Player);
    EXPECT_EQ(car.Tag(), "Player");
    EXPECT_TRUE(Hub().IsDriving());
    EXPECT_FALSE(Hud().controlUI->ActiveSelf());
    EXPECT_TRUE(Hub().drivingControls->ActiveSelf());
    EXPECT_FALSE(kits::ThirdPersonCamera::Instance()->IsEnabled());
    EXPECT_TRUE(game::AIContoller::manager()->vehicleCamera->IsEnabled());
    EXPECT_FALSE(Motor().IsEnabled());

    Hold(Key::W, true);
    E().RunFor(3);
    Hold(Key::W, false);
    EXPECT_GT(kit->SpeedKmh(), 20);
    // Measured after three seconds of driving, so a hero left behind at the parking spot would
    // show up as a gap of metres.
    const float seatGap = glm::distance(Hero().GetTransform().Position(),
                                        car.GetComponent<game::VehicleComponent>()->sitPoint->Position());
    EXPECT_LT(seatGap, 0.05f) << "the hero rides in the seat";
    Hold(Key::S, true);
    // S is let go as soon as the speed is below 0.3, so the car is nearly still when he gets out.
    ASSERT_TRUE(RunUntil([&] { return kit->Speed() < 0.3f; }, 6));
    Hold(Key::S, false);

    Press(Key::E);
    ASSERT_TRUE(RunUntil([&] { return Motor().IsEnabled(); }, 3));
    EXPECT_FALSE(Drive().inVehicle);
    EXPECT_EQ(Hero().GetTransform().Parent(), nullptr);
    EXPECT_EQ(status->vehicleStatus(), game::VehicleStatus::EmptyOff);
    EXPECT_EQ(car.Tag(), "Vehicle");
    EXPECT_TRUE(kits::ThirdPersonCamera::Instance()->IsEnabled());
    EXPECT_TRUE(Hud().controlUI->ActiveSelf());
}

TEST_F(EntryTest, TheDoorInReachOffersTheButtonAndTheFirstApproachFocusesIt) {
    engine::GameObject& car = Park(VehicleType::SmallCar);
    engine::GameObject& van = Park(VehicleType::Van, 20);
    game::VehicleBtn& button = *Hud().vehicleBtn;
    game::UIFocusUtility& focus = *Hud().uIFocusUtility;
    ASSERT_FALSE(button.GetGameObject().ActiveSelf()) << "hidden until a door is in reach";
    // The hint is given once and remembered in the prefs, so a key left over from earlier would
    // make the first visit fail.
    ASSERT_FALSE(engine::Prefs::Shared().HasKey("FirstTimeDrive"));

    // The order of the visits matters: the first uses up the one-time hint, and the other two rely
    // on the pref it has written.
    struct Visit {
        const char* what;
        engine::GameObject* vehicle;
        bool focused;
    } visits[] = {
        {"the first door ever reached is pointed out", &car, true},
        {"the same door again is not", &car, false},
        {"nor is another vehicle's", &van, false},
    };
    for (const Visit& v : visits) {
        // Clears the focus left by the visit before, so lastFocusElement speaks for this approach
        // alone.
        focus.UnFocus();
        ToDoor(*v.vehicle);
        EXPECT_TRUE(Drive().canEnter) << v.what;
        EXPECT_TRUE(button.GetGameObject().ActiveSelf()) << v.what;
        EXPECT_TRUE(button.self->IsEnabled()) << v.what;
        // The cover is the button's opposite: hidden while a door is in reach, back when he walks
        // away.
        EXPECT_FALSE(button.cover->GetGameObject().ActiveSelf()) << v.what;
        EXPECT_EQ(focus.lastFocusElement.has_value(), v.focused) << v.what;
        EXPECT_EQ(Drive().VehicleRoot(), &v.vehicle->GetTransform()) << v.what;
        EXPECT_EQ(engine::Prefs::Shared().GetInt("FirstTimeDrive"), 1) << v.what;
        // Walking away hides it again and leaves nothing to enter.
        Motor().Teleport(street + engine::Vector3(-4, 0.05f, 0));
        E().RunFor(0.2);
        EXPECT_FALSE(Drive().canEnter) << v.what;
        EXPECT_FALSE(button.GetGameObject().ActiveSelf()) << v.what;
        EXPECT_FALSE(button.self->IsEnabled()) << v.what;
        EXPECT_TRUE(button.cover->GetGameObject().ActiveSelf()) << v.what;
    }
    // Nothing in reach: the interact key neither gets in nor out.
    Press(Key::E);
    E().RunFor(1);
    EXPECT_TRUE(Motor().IsEnabled());
    EXPECT_EQ(Hero().GetTransform().Parent(), nullptr);
}

TEST_F(EntryTest, TakingACarThrowsItsDriverOutAtTheDoorAndTheLawNotices) {
    engine::GameObject& car = Park(VehicleType::Saloon);
    auto& side = *car.GetComponent<game::CarComponents>();
    // A traffic driver in the seat, held still as seated people are.
    auto& driver = engine::GameObject::Create("Driver", &side.sitPoint->GetGameObject().GetTransform());
    auto& body = driver.AddComponent<engine::Rigidbody>();
    // Kinematic and with his collider off, he starts in the opposite state to the one expected
    // once thrown out, so the checks below can't pass by default.
    body.SetKinematic(true);
    body.SetUseGravity(false);
    driver.AddComponent<engine::CapsuleCollider>(0.3f, 1.6f, engine::Vector3(0, 0.8f, 0)).SetEnabled(false);
    float raised = 0;
    auto heard = side.arrestRaised.Connect([&](float amount) { raised += amount; });
    // Another car's empty seat has nobody to throw out or take away.
    auto& empty = *Park(VehicleType::Van, 20).GetComponent<game::VehicleComponent>();
    empty.EmptyDriverSeat();
    empty.RemoveDriver();
    EXPECT_FLOAT_EQ(raised, 0);

    ASSERT_TRUE(GetIn(car));
    EXPECT_EQ(driver.GetTransform().Parent(), nullptr) << "out of the car";
    EXPECT_FALSE(body.IsKinematic());
    EXPECT_TRUE(driver.GetComponent<engine::CapsuleCollider>()->IsEnabled());
    EXPECT_FLOAT_EQ(raised, 15);
    EXPECT_EQ(side.driver, nullptr);
    EXPECT_EQ(Hero().GetTransform().Parent(), side.sitPoint.Get());
    // Lying in the street for a while, then cleared away.
    E().RunFor(9);
    // He must still be there 9 s after the hero has got in and be gone by 11, so the clean-up
    // falls between the two.
    EXPECT_NE(engine::GameObject::Find("Driver"), nullptr);
    E().RunFor(2);
    EXPECT_EQ(engine::GameObject::Find("Driver"), nullptr);
    // The hero at the wheel is nobody's driver model: emptying the seat leaves him there.
    side.EmptyDriverSeat();
    side.RemoveDriver();
    EXPECT_FLOAT_EQ(raised, 15);
    EXPECT_EQ(Hero().GetTransform().Parent(), side.sitPoint.Get());
}

TEST_F(EntryTest, CarsSwingTheirDoorAndBikesPlayTheirOwnMove) {
    struct Case {
        VehicleType type;
        const char* startState;
        bool door;
    } cases[] = {{VehicleType::SportsCar, "StartDriveCar", true},
                 {VehicleType::Motorbike, "StartDriveBike", false}};
    // Each vehicle stays where it was parked, so the next goes 14 m further on: 8, then 22.
    float ahead = 8;
    for (const Case& c : cases) {
        engine::GameObject& v = Park(c.type, ahead);
        ahead += 14;
        ToDoor(v);
        Press(Key::E);
        ASSERT_TRUE(RunUntil(
            [&] { return Drive().m_Animator->GetCurrentAnimatorStateInfo(0).IsName(c.startState); }, 1))
            << c.startState;
        EXPECT_EQ(Drive().gettingOnBike, !c.door);
        // Tested for null before the wait reads the door, since a bike need not have this
        // component; the later door checks run only for the case that expects a door.
        auto* car = v.GetComponent<game::CarComponents>();
        float widest = 0;
        ASSERT_TRUE(RunUntil(
            [&] {
                // The wait doubles as a sampler: the door is open for only part of the sequence,
                // so its widest angle is kept until he is in the seat, as a single look at the end
                // could miss it.
                if (car) widest = std::max(widest, car->door->LocalEulerAngles().y);
                return Drive().inVehicle;
            },
            3));
        if (c.door) {
            EXPECT_GT(widest, 40) << "the door swings open";
            // The door may still be on its way back when inVehicle turns true, so it gets 0.6 s to
            // come within a degree of shut.
            E().RunFor(0.6);
            EXPECT_NEAR(car->door->LocalEulerAngles().y, 0, 1) << "and is shut behind him";
        }
        Press(Key::E);
        ASSERT_TRUE(RunUntil([&] { return Motor().IsEnabled(); }, 3));
        E().RunFor(0.5);
    }
}

TEST_F(EntryTest, OneInteractPressEitherGetsInOrOutNeverBoth) {
    engine::GameObject& car = Park(VehicleType::Saloon);
    ToDoor(car);
    Press(Key::E);
    E().RunFor(0.3);
    // The same key serves both ways, so the animator is looked at shortly after the press: a press
    // used twice would have set GetOutVehicle.
    EXPECT_FALSE(Drive().m_Animator->GetBool("GetOutVehicle")) << "on foot the press only gets in";
    ASSERT_TRUE(RunUntil([&] { return Drive().inVehicle; }, 3));
    // Driven away from every other door, a press only gets out.
    Hold(Key::W, true);
    E().RunFor(2);
    Hold(Key::W, false);
    Hold(Key::S, true);
    E().RunFor(3);
    Hold(Key::S, false);
    Press(Key::E);
    EXPECT_TRUE(
        RunUntil([&] { return Drive().m_Animator->GetCurrentAnimatorStateInfo(0).IsName("GetOutCar"); }, 1));
    ASSERT_TRUE(RunUntil([&] { return Motor().IsEnabled(); }, 3));
    // Left as it was found, on the hero's layer, and his to take again.
    EXPECT_EQ(car.Tag(), "Vehicle");
    EXPECT_EQ(car.Layer(), engine::PhysicsWorld::Get().LayerNamed("Player"));
    // Half a second for the door to be found in reach again; without it canEnter might still be
    // false.
    E().RunFor(0.5);
    EXPECT_TRUE(Drive().canEnter) << "he stands at its door";
    EXPECT_TRUE(GetIn(car));
}

TEST_F(EntryTest, BlownUpAtTheWheelTheHeroIsThrownOutHurt) {
    engine::GameObject& car = Park(VehicleType::Saloon);
    ASSERT_TRUE(GetIn(car));
    // The destruction handler is called directly further down and the car itself is not destroyed,
    // so this reference stays good to the end.
    const auto& handle = *car.GetComponent<game::VehicleComponent>()->handleTrigger;
    auto& health = *Hero().GetComponent<kits::HealthController>();
    std::vector<kits::Damage> hits;
    auto heard = health.onStartReceiveDamage.Connect([&](kits::Damage& d) { hits.push_back(d); });

    Drive().OnVehicleDestruction(true);
    EXPECT_TRUE(Drive().inVehicle) << "a vehicle being removed, not blown up, leaves him be";
    ASSERT_TRUE(hits.empty());

    Drive().OnVehicleDestruction(false);
    EXPECT_FALSE(Drive().inVehicle);
    EXPECT_EQ(Hero().GetTransform().Parent(), nullptr);
    // No frame runs between the call and this check, so he is still exactly where he was put, half
    // a metre above the handle trigger.
    EXPECT_LT(
        glm::distance(Hero().GetTransform().Position(), handle.Position() + engine::Vector3(0, 0.5f, 0)),
        0.01f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].damageValue, 200);
    EXPECT_TRUE(hits[0].activeRagdoll);
    EXPECT_EQ(hits[0].sender.Get(), &car.GetTransform());
    const engine::Vector3 away = Hero().GetTransform().Position() - car.GetTransform().Position();
    // Length and direction are checked apart: 5 for the push, then a positive dot product with the
    // way from car to hero, which a force towards the car would make negative.
    EXPECT_NEAR(glm::length(hits[0].force), 5, 1e-3f);
    EXPECT_GT(glm::dot(hits[0].force, away), 0) << "pushed away from the vehicle";
    EXPECT_TRUE(Hud().controlUI->ActiveSelf());
    EXPECT_TRUE(kits::ThirdPersonCamera::Instance()->IsEnabled());
    EXPECT_FALSE(game::AIContoller::manager()->vehicleCamera->IsEnabled());
    EXPECT_FALSE(Drive().canEnter);
    EXPECT_TRUE(Drive().m_Animator->GetCurrentAnimatorStateInfo(0).IsName("LandLow"));
}

TEST_F(EntryTest, WithoutTheControlsOrCamerasTheSwitchOnlyRecordsTheWheel) {
    engine::GameObject& car = Park(VehicleType::Saloon);
    ToDoor(car);
    // Destroyed at once, because SwitchControl runs next with no frame in between and must already
    // find the manager gone.
    engine::DestroyImmediate(game::AIContoller::manager());
    Drive().SwitchControl(true);
    EXPECT_TRUE(Drive().inVehicle);
    EXPECT_FALSE(Hub().IsDriving());
    EXPECT_TRUE(kits::ThirdPersonCamera::Instance()->IsEnabled());
    EXPECT_EQ(car.GetComponent<game::AIVehicle>()->vehicleStatus(), game::VehicleStatus::EmptyOff);
    Drive().OnVehicleDestruction(false);
    EXPECT_TRUE(Drive().inVehicle) << "nobody to hand control back to: nothing happens";
}

} // namespace
