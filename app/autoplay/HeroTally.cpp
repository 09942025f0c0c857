#include "app/autoplay/HeroTally.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/ExtraStageManager.h"
#include "game/player/ExtraPlayerControl.h"
#include "kits/character/combat/MeleeManager.h"
#include "kits/character/combat/Projectile.h"
#include "kits/character/combat/ShooterManager.h"
#include "kits/character/motor/CharacterController.h"
#include <glm/geometric.hpp>

namespace app {

namespace {
template <class T> T* Part(engine::GameObject& g) {
    if (T* own = g.GetComponent<T>()) return own;
    return g.GetComponentInChildren<T>();
}
} // namespace

HeroTally::~HeroTally() {
    Detach();
}

void HeroTally::Update() {
    const game::ExtraStageManager* stage =
        game::ExtraStageManager::HaveInstance() ? game::ExtraStageManager::Instance() : nullptr;
    engine::GameObject* now =
        stage && stage->player ? &stage->player->GetGameObject() : static_cast<engine::GameObject*>(nullptr);
    if (now != hero.Get()) {
        Detach();
        if (now) Attach(*now);
    }
    if (!hero) return;
    const engine::Vector3 at = hero->GetTransform().Position();
    const float step = glm::length(engine::Vector3(at.x - last.x, 0, at.z - last.z));
    if (step < kTeleportMetres) counts.walked += step;
    last = at;
}

void HeroTally::Attach(engine::GameObject& g) {
    hero = &g;
    last = g.GetTransform().Position();
    motor = Part<kits::CharacterController>(g);
    shooter = Part<kits::ShooterManager>(g);
    melee = Part<kits::MeleeManager>(g);
    if (motor) motor->onJump.Add([this] { ++counts.jumps; }, this);
    if (shooter) {
        shooter->onShot.Add([this](const kits::ShotInfo&) { ++counts.shots; }, this);
        // A shot that ran out of range struck nothing.
        shooter->onHit.Add(
            [this](const kits::ProjectileHit& hit) {
                if (hit.target) ++counts.hits;
            },
            this);
    }
    if (melee) {
        melee->onStrike.Add([this](int) { ++counts.shots; }, this);
        melee->onHit.Add([this](engine::GameObject&) { ++counts.hits; }, this);
    }
}

void HeroTally::Detach() {
    if (kits::CharacterController* m = motor.Get()) m->onJump.RemoveOwner(this);
    if (kits::ShooterManager* s = shooter.Get()) {
        s->onShot.RemoveOwner(this);
        s->onHit.RemoveOwner(this);
    }
    if (kits::MeleeManager* m = melee.Get()) {
        m->onStrike.RemoveOwner(this);
        m->onHit.RemoveOwner(this);
    }
    hero = nullptr;
    motor = nullptr;
    shooter = nullptr;
    melee = nullptr;
}

} // namespace app
