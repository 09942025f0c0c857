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
    if (auto* motor = Part<kits::CharacterController>(g))
        heard.push_back(motor->onJump.Connect([this] { ++counts.jumps; }));
    if (auto* shooter = Part<kits::ShooterManager>(g)) {
        heard.push_back(shooter->onShot.Connect([this](const kits::ShotInfo&) { ++counts.shots; }));
        // A shot that ran out of range struck nothing.
        heard.push_back(shooter->onHit.Connect([this](const kits::ProjectileHit& hit) {
            if (hit.target) ++counts.hits;
        }));
    }
    if (auto* melee = Part<kits::MeleeManager>(g)) {
        heard.push_back(melee->onStrike.Connect([this](int) { ++counts.shots; }));
        heard.push_back(melee->onHit.Connect([this](engine::GameObject&) { ++counts.hits; }));
    }
}

void HeroTally::Detach() {
    heard.clear();
    hero = nullptr;
}

} // namespace app
