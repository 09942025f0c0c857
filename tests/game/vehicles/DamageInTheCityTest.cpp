// Vehicle damage in the city with the hero: his own pistol and fists against a traffic car,
// and what a blown-up car does to whoever sits in it, the hero or a traffic driver.
#include "content/vehicles/VehicleTuning.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicles/ArrestGaugeRaise.h"
#include "game/vehicles/ExtraVehicleControl.h"
#include "game/vehicles/VehicleWreckage.h"
#include "kits/character/HealthController.h"
#include "kits/character/combat/MeleeManager.h"
#include "kits/character/combat/ShooterManager.h"
#include "tests/game/vehicles/CityVehicleTest.h"

namespace {

using content::VehicleType;
using engine::GameObject;
using engine::Vector3;
using game::ExtraVehicleControl;
using game::VehicleStatus;

// Plays vehicle damage out with the city's real hero and sets the health a car has left against
// what the arrest gauge was raised by. SetUp runs the base fixture first, then adds each raise to
// `raised`, which starts at 0 because GoogleTest builds a fresh fixture for each test. Two tests
// strike with the hero's own weapons; the other two call TakeDamage with a hand-made hit big
// enough to wreck the vehicle and check who leaves the seat.
class DamageInTheCityTest : public testing_support::CityVehicleTest {
protected:
    void SetUp() override {
        CityVehicleTest::SetUp();
        gaugeTap = game::ArrestGaugeRaise::Raised().Connect([this](float v) { raised += v; });
    }
    // A traffic car standing across the hero's view, `ahead` metres in front of him.
    ExtraVehicleControl& CarAhead(float ahead) {
        const engine::Transform& h = Hero().GetTransform();
        const Vector3 at = h.Position() + h.Forward() * ahead;
        // atan2(x, z) turns his forward into a yaw that is 0 along +z, and the extra 90 degrees
        // puts the car side-on. Facing +z gives 0 + 90, so its nose points along +x and its flank
        // towards him.
        const float across = glm::degrees(std::atan2(h.Forward().x, h.Forward().z)) + 90;
        GameObject* tmpl =
            engine::Assets::Shared().LoadTemplate(content::VehicleTemplateAddress(VehicleType::Saloon));
        GameObject& car =
            *engine::Instantiate(*tmpl, {at.x, h.Position().y, at.z}, engine::QuatFromEuler({0, across, 0}));
        car.GetComponent<game::AIVehicle>()->SetVehicleStatus(VehicleStatus::AI);
        return *car.GetComponent<ExtraVehicleControl>();
    }
    kits::Damage Hit(int value, engine::Transform* sender) {
        kits::Damage d;
        d.damageValue = value;
        d.sender = sender;
        d.hitPosition = d.sender ? d.sender->Position() : Vector3(0);
        return d;
    }
    float raised = 0;
    engine::Connection gaugeTap;
};

TEST_F(DamageInTheCityTest, TheHerosPistolWearsDownTrafficAndCostsHimForIt) {
    ExtraVehicleControl& car = CarAhead(7);
    Press(engine::Key::Q);
    E().RunFor(1.5);
    kits::ShooterManager& shooter = *Hero().GetComponent<kits::ShooterManager>();
    ASSERT_NE(shooter.CurrentWeapon(), nullptr) << "the pistol in hand";
    const float belt = content::TuningFor(VehicleType::Saloon).layout.chassisCentre.y;
    int fired = 0;
    // Shoot's result tells whether a shot went off, so it is asked again each frame, for at most
    // 120 frames, and stops at four to keep the expected health exact.
    for (int i = 0; i < 120 && fired < 4; ++i) {
        if (shooter.Shoot(car.GetTransform().Position() + Vector3(0, belt, 0))) ++fired;
        Frames(1);
    }
    Frames(10);
    ASSERT_EQ(fired, 4);
    EXPECT_FLOAT_EQ(car.health, 500 - 4 * 15);
    // The raise follows the share of health lost, scaled to 50 for a whole car: 60 of 500 gives 6.
    EXPECT_NEAR(raised, 4 * 15 / 500.0f * 50, 1e-3f);
}

TEST_F(DamageInTheCityTest, TheHerosFistsDentACar) {
    ExtraVehicleControl& car = CarAhead(1.5f);
    Frames(5);
    kits::MeleeManager& melee = *Hero().GetComponent<kits::MeleeManager>();
    int hits = 0;
    // The comparison adds 1 only when the object struck is the car's root, so hits on anything
    // else don't count.
    auto counting = melee.onHit.Connect([&](GameObject& g) { hits += &g == &car.GetGameObject(); });
    for (int i = 0; i < 3; ++i) {
        melee.Attack();
        E().RunFor(0.8);
    }
    EXPECT_GT(hits, 0);
    EXPECT_LT(car.health, 500);
}

TEST_F(DamageInTheCityTest, BlownUpWithTheHeroAtTheWheelItThrowsHimOutBeforeTheWreckShows) {
    GameObject& car = Park(VehicleType::Saloon);
    ASSERT_TRUE(GetIn(car));
    auto& control = *car.GetComponent<ExtraVehicleControl>();
    // Taken before the hit, since afterwards the car's own component may no longer be there to
    // ask.
    const engine::Ref<game::VehicleWreckage> wreck(control.wreckage.Get());
    bool heroOutFirst = false;
    // The order can only be seen from inside the signal: a frame later the hero is out and the
    // wreck showing, whichever came first.
    auto watching = control.Destroyed.Connect([&](bool) {
        heroOutFirst = Hero().GetTransform().Parent() == nullptr && !wreck->GetGameObject().ActiveSelf();
    });
    // An officer sends the hit, so the gauge must stay at 0; 600 is more than the saloon's 500
    // health, so one hit is enough.
    GameObject& officer = GameObject::Create("officer");
    control.TakeDamage(Hit(600, &officer.GetTransform()));
    Frames(1);
    EXPECT_TRUE(heroOutFirst);
    EXPECT_TRUE(engine::Ref<GameObject>(&Hero().GetGameObject())) << "the hero is not wrecked with it";
    EXPECT_FALSE(Drive().inVehicle);
    EXPECT_TRUE(wreck && wreck->GetGameObject().ActiveInHierarchy());
    EXPECT_LE(Hero().GetComponent<kits::HealthController>()->CurrentHealth(), 0)
        << "200 damage on the way out";
    EXPECT_FLOAT_EQ(raised, 0) << "nobody pulled out, nothing of the hero's doing";
}

TEST_F(DamageInTheCityTest, ATrafficDriverIsThrownClearOfHisBlownUpCar) {
    GameObject& car = Park(VehicleType::Van);
    car.GetComponent<game::AIVehicle>()->SetVehicleStatus(VehicleStatus::AI);
    auto& side = *car.GetComponent<game::VehicleComponent>();
    GameObject& driver = GameObject::Create("Driver", &side.sitPoint->GetGameObject().GetTransform());
    driver.AddComponent<engine::Rigidbody>().SetKinematic(true);
    driver.AddComponent<engine::CapsuleCollider>(0.3f, 1.6f, Vector3(0, 0.8f, 0)).SetEnabled(false);
    // A Ref reads as empty once its object is destroyed, so it tells a driver thrown clear from
    // one lost with the van.
    const engine::Ref<GameObject> thrown(driver);
    car.GetComponent<ExtraVehicleControl>()->TakeDamage(Hit(500, &Hero().GetTransform()));
    Frames(2);
    ASSERT_TRUE(thrown) << "out before the van went";
    EXPECT_EQ(thrown->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(thrown->GetComponent<engine::Rigidbody>()->IsKinematic());
    // 500 off a van with 500 health is the whole share, 50, and throwing out the driver adds 15.
    EXPECT_NEAR(raised, 50 + 15, 1e-3f) << "the wreck and the driver thrown out";
}

} // namespace
