#pragma once
// The city with the population registry in it, and passers-by set down from the content's
// templates beside the hero, who has his pistol in hand.
#include "engine/core/Assets.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/core/ExtraStageManager.h"
#include "game/law/ArrestGaugeRaise.h"
#include "game/law/ExtraEnemyControl.h"
#include "game/player/ExtraPlayerControl.h"
#include "game/vehicles/AIContoller.h"
#include "kits/character/HealthController.h"
#include "kits/character/ai/AIBehaviourController.h"
#include "kits/character/ai/AIController.h"
#include "kits/character/ai/PedestrianBehaviour.h"
#include "kits/character/ai/WaypointArea.h"
#include "kits/character/combat/ShooterManager.h"
#include "kits/character/combat/ShooterMeleeInput.h"
#include "kits/character/combat/ShooterWeapon.h"
#include "tests/game/core/GameTest.h"
#include <cmath>

namespace law_test {

class LawTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Load("City");
        // Only the test's own people: the walkers the city starts with would draw the lock-on,
        // and with it the homing shots.
        for (game::ExtraEnemyControl* walker : engine::FindObjectsOfType<game::ExtraEnemyControl>())
            engine::Destroy(&walker->GetGameObject());
        population = &engine::GameObject::Create("Population").AddComponent<game::AIContoller>();
        Frames(3);
        area = engine::FindObjectOfType<kits::WaypointArea>();
        ASSERT_NE(area, nullptr);
    }
    game::ExtraPlayerControl& Hero() { return *game::ExtraStageManager::Instance()->player; }
    engine::Transform& HeroAt() { return Hero().GetTransform(); }
    kits::ShooterManager& Gun() { return *Hero().kitInput->shooter; }
    void DrawPistol() {
        auto& input = engine::InputSystem::Get();
        input.Queue(engine::DeviceEvent::KeyDown(engine::Key::Q));
        Frames(1);
        input.Queue(engine::DeviceEvent::KeyUp(engine::Key::Q));
        E().RunFor(1.5);
        ASSERT_NE(Gun().CurrentWeapon(), nullptr);
    }
    // A passer-by of the content's `kind`, wandering from `at` on the city's pavements.
    game::ExtraEnemyControl& Pedestrian(const char* kind, engine::Vector3 at) {
        engine::GameObject* t = engine::Assets::Shared().LoadTemplate(std::string("People/") + kind);
        EXPECT_NE(t, nullptr) << kind;
        engine::GameObject* copy = engine::Instantiate(*t, at, engine::QuatIdentity());
        auto* person = copy->GetComponent<game::ExtraEnemyControl>();
        person->aiControl->SetWaypointArea(area);
        return *person;
    }
    static kits::AIController& Ai(game::ExtraEnemyControl& p) { return *p.aiControl; }
    static std::string State(game::ExtraEnemyControl& p) {
        return std::string(p.GetComponent<kits::AIBehaviourController>()->CurrentStateName());
    }
    static float FlatDistance(engine::Vector3 a, engine::Vector3 b) {
        a.y = b.y = 0;
        return glm::distance(a, b);
    }
    // One shot at the person's lock-on point, led by their speed so a runner is not missed,
    // once the gun is ready; true when it hurt them.
    bool ShootAt(game::ExtraEnemyControl& p) {
        const float before = Ai(p).CurrentHealth();
        bool fired = false;
        for (int frame = 0; frame < 60 && !fired; ++frame) {
            const engine::Vector3 aim = p.LockOnPoint()->Position();
            const float flight =
                glm::distance(aim, HeroAt().Position()) / Gun().CurrentWeapon()->projectileSpeed;
            engine::Vector3 lead = Ai(p).Agent() && Ai(p).Agent()->IsActiveAndEnabled()
                                       ? Ai(p).Agent()->Velocity() * flight
                                       : engine::Vector3(0);
            fired = Gun().Shoot(aim + lead, true);
            Frames(1);
        }
        for (int frame = 0; frame < 60 && Ai(p).CurrentHealth() >= before; ++frame)
            Frames(1);
        return Ai(p).CurrentHealth() < before;
    }
    void Seconds(double s) { Frames(int(std::lround(s * 60))); }
    template <class Done> bool RunUntil(double seconds, Done done) {
        for (int i = 0; i < int(seconds * 60) && !done(); ++i)
            Frames(1);
        return done();
    }
    double Raised() const { return game::ArrestGaugeRaise::Get().raised; }

    game::AIContoller* population = nullptr;
    kits::WaypointArea* area = nullptr;
};

} // namespace law_test
