// The hero's own pistol and fists in the city against a traffic car parked in front of him:
// the weapons' layers, the shots' sender and the melee's receivers reach the vehicle.
#include "content/Content.h"
#include "content/vehicles/VehicleTuning.h"
#include "engine/input/DeviceEvent.h"
#include "engine/input/InputSystem.h"
#include "game/core/ExtraStageManager.h"
#include "game/player/ExtraPlayerControl.h"
#include "kits/character/ItemManager.h"
#include "kits/character/combat/MeleeManager.h"
#include "kits/character/combat/ShooterManager.h"
#include "kits/character/combat/ShooterMeleeInput.h"
#include "tests/game/vehicles/DamageFixture.h"

using namespace damage_test;

namespace {

class DamageInTheCityTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        content::RegisterContent(E());
        E().GetScenes().LoadScene("City");
        Frames(1);
        E().RunFor(1);
        ASSERT_TRUE(game::ExtraStageManager::Instance() && game::ExtraStageManager::Instance()->player);
        gaugeTap = game::ArrestGaugeRaise::Raised().Connect([this](float v) { raised += v; });
    }
    game::ExtraPlayerControl& P() { return *game::ExtraStageManager::Instance()->player; }
    // A traffic car standing across the hero's view, `ahead` metres in front of him.
    ExtraVehicleControl& CarAhead(float ahead) {
        Transform& h = P().GetTransform();
        const Vector3 at = h.Position() + h.Forward() * ahead;
        GameObject& root =
            content::BuildPlainVehicle(VehicleType::Saloon, {at.x, h.Position().y, at.z},
                                       glm::degrees(std::atan2(h.Forward().x, h.Forward().z)) + 90);
        root.AddComponent<game::AIVehicle>().SetVehicleStatus(VehicleStatus::AI);
        const auto model = content::BuildVehicleModel(content::VehicleModelType::Saloon, root);
        return content::AddVehicleDamage(root, model);
    }
    void Tap(Key k) {
        InputSystem::Get().Queue(DeviceEvent::KeyDown(k));
        Frames(1);
        InputSystem::Get().Queue(DeviceEvent::KeyUp(k));
        Frames(1);
    }
    float raised = 0;
    Connection gaugeTap;
};

TEST_F(DamageInTheCityTest, TheHerosPistolWearsDownTrafficAndCostsHimForIt) {
    ExtraVehicleControl& car = CarAhead(7);
    Tap(Key::Q);
    E().RunFor(1.5);
    kits::ShooterManager& shooter = *P().GetComponent<kits::ShooterManager>();
    ASSERT_NE(shooter.CurrentWeapon(), nullptr) << "the pistol in hand";
    const float belt = content::TuningFor(VehicleType::Saloon).layout.chassisCentre.y;
    int fired = 0;
    for (int i = 0; i < 120 && fired < 4; ++i) {
        if (shooter.Shoot(car.GetTransform().Position() + Vector3(0, belt, 0))) ++fired;
        Frames(1);
    }
    Frames(10);
    ASSERT_EQ(fired, 4);
    EXPECT_FLOAT_EQ(car.health, 500 - 4 * 15);
    EXPECT_NEAR(raised, 4 * 15 / 500.0f * 50, 1e-3f);
}

TEST_F(DamageInTheCityTest, TheHerosFistsDentACar) {
    ExtraVehicleControl& car = CarAhead(1.5f);
    Frames(5);
    kits::MeleeManager& melee = *P().GetComponent<kits::MeleeManager>();
    int hits = 0;
    auto counting = melee.onHit.Connect([&](GameObject& g) { hits += &g == &car.GetGameObject(); });
    int strikes = 0;
    auto striking = melee.onStrike.Connect([&](int) { ++strikes; });
    for (int i = 0; i < 3; ++i) {
        melee.Attack();
        E().RunFor(0.8);
    }
    EXPECT_GT(strikes, 0);
    EXPECT_GT(hits, 0);
    EXPECT_LT(car.health, 500);
}

} // namespace
