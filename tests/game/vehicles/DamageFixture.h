#pragma once
// The city's vehicles from their templates (physics, status keeper, look, damage parts) on a flat
// ground with the game's content, a hero to send hits, people to run over, and a tap on the
// arrest-gauge seam; all through the real loop at 60 Hz with the 0.02 s physics step.
#include "content/Content.h"
#include "content/PhysicsLayers.h"
#include "content/vehicles/PlainVehicle.h"
#include "content/vehicles/VehicleTemplates.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicles/AIVehicle.h"
#include "game/vehicles/ArrestGaugeRaise.h"
#include "game/vehicles/ExtraVehicleControl.h"
#include "kits/character/HealthController.h"
#include "kits/character/combat/Projectile.h"
#include "kits/vehicle/body/VehicleController.h"
#include "tests/support/TestEngine.h"
#include <cmath>
#include <numeric>
#include <vector>

namespace damage_test {

using namespace engine;
using content::VehicleType;
using game::ExtraVehicleControl;
using game::VehicleStatus;

inline constexpr double kFrame = 1.0 / 60;

class DamageTest : public testing_support::EngineTest {
protected:
    GameObject* hero = nullptr;
    std::vector<float> gaugeRaises;
    Connection gaugeTap;

    void SetUp() override {
        EngineTest::SetUp();
        content::RegisterContent(E());
        E().GetTime().fixedDeltaTime = 0.02;
        E().GetScenes().CreateEmptyScene("Test");
        content::RegisterPhysicsLayers(E().GetSystem<PhysicsWorld>());
        GameObject& ground = GameObject::Create("ground");
        ground.SetLayer(content::layers::Ground);
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>(Vector3(400, 1, 400));
        hero = &GameObject::Create("hero");
        hero->SetTag(content::tags::Player);
        hero->GetTransform().SetPosition({-30, 0, 0});
        gaugeTap = game::ArrestGaugeRaise::Raised().Connect([this](float v) { gaugeRaises.push_back(v); });
    }

    // The city's vehicle of `type` from its template, standing at `at`, in `status`.
    ExtraVehicleControl& Vehicle(VehicleType type, const Vector3& at,
                                 VehicleStatus status = VehicleStatus::AI, float yaw = 0) {
        GameObject* tmpl = Assets::Shared().LoadTemplate(content::VehicleTemplateAddress(type));
        EXPECT_NE(tmpl, nullptr);
        GameObject& root = *Instantiate(*tmpl, at, QuatFromEuler({0, yaw, 0}));
        root.GetComponent<game::AIVehicle>()->SetVehicleStatus(status);
        return *root.GetComponent<ExtraVehicleControl>();
    }

    // Someone on the pavement: an upright capsule, kinematic as a walking character's body is.
    kits::HealthController& Person(const Vector3& feet, float health = 1000) {
        GameObject& g = GameObject::Create("person");
        g.SetTag(content::tags::Enemy);
        g.SetLayer(content::layers::Enemy);
        g.GetTransform().SetPosition(feet);
        g.AddComponent<CapsuleCollider>(0.3f, 1.8f, Vector3(0, 0.9f, 0));
        g.AddComponent<Rigidbody>().SetKinematic(true);
        auto& h = g.AddComponent<kits::HealthController>();
        h.maxHealth = health;
        h.ResetHealth();
        return h;
    }

    // A shot of the combat kit flying from `from` to `to`, sent by `sender`.
    kits::Projectile& Shoot(const Vector3& from, const Vector3& to, int damage, Transform* sender) {
        GameObject& g = GameObject::Create("shot");
        auto& shot = g.AddComponent<kits::Projectile>();
        shot.damage.damageValue = damage;
        shot.damage.sender = sender;
        shot.owner = sender;
        shot.Launch(from, to - from);
        return shot;
    }

    kits::Damage Hit(int value, Transform* sender) {
        kits::Damage d;
        d.damageValue = value;
        d.sender = sender;
        return d;
    }

    float GaugeTotal() const { return std::accumulate(gaugeRaises.begin(), gaugeRaises.end(), 0.0f); }
    void Seconds(double s) { Frames(int(std::lround(s / kFrame))); }
};

} // namespace damage_test
