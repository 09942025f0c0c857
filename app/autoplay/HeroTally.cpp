/*
 * Counts what the hero does, partly by polling and partly by listening. Update finds the current
 * hero each frame, moves the event connections over when it has changed, and measures walking,
 * gliding and climbing from positions and state; jumps, shots, hits and hook moves arrive through
 * the connected events. The totals outlive a change of hero.
 */
#include "app/autoplay/HeroTally.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/ExtraStageManager.h"
#include "game/player/ExtraPlayerControl.h"
#include "kits/character/combat/MeleeManager.h"
#include "kits/character/combat/Projectile.h"
#include "kits/character/combat/ShooterManager.h"
#include "kits/character/motor/CharacterController.h"
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace app {

namespace {
// The object's own component wins over one found in its children.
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
    // Also true when the hero goes away: then Detach runs alone and the next check returns.
    if (now != hero.Get()) {
        Detach();
        if (now) Attach(*now);
    }
    if (!hero) return;
    const engine::Vector3 at = hero->GetTransform().Position();
    // Height is left out, so falling or climbing adds no walked distance. A step of
    // kTeleportMetres or more is taken as a jump in position and not counted.
    const float step = glm::length(engine::Vector3(at.x - last.x, 0, at.z - last.z));
    // Carried at a wheel is no walk.
    if (step < kTeleportMetres && !hero->GetTransform().Parent()) counts.walked += step;
    FollowTraversal(at, at - last);
    last = at;
}

void HeroTally::FollowTraversal(const engine::Vector3& at, const engine::Vector3& moved) {
    auto* p = hero->GetComponent<game::ExtraPlayerControl>();
    if (!p) return;
    traversal.highest = std::max(traversal.highest, double(at.y));
    // A glide is the hero carried over the ground while sinking at the glide's rate.
    const engine::Rigidbody* body = p->rbody.Get();
    // Sinking at the glide's rate makes the sum near zero: at a fall speed of 3, a velocity of
    // -3.02 passes and -3.2 does not.
    const bool sinking = body && std::abs(body->Velocity().y + p->glideFallSpeed) < 0.05f;
    const float over = glm::length(engine::Vector3(moved.x, 0, moved.z));
    if (p->gliding && sinking && over < kTeleportMetres) glided += over;
    if (!p->gliding) {
        glided = 0;
        glideCounted = false;
    } else if (!glideCounted && glided >= kGlideMetres) {
        glideCounted = true;
        ++traversal.glides;
    }
    if (p->IsClimbing()) {
        climbed = true;
    } else if (climbed && p->GroundDistance < 0.2f) {
        climbed = false;
        if (p->groundCollider && p->groundPoint.y > kRoofHeight) ++traversal.climbs;
    }
}

void HeroTally::Attach(engine::GameObject& g) {
    hero = &g;
    // Starting from the hero's own position makes the first step zero instead of the distance from
    // the last hero.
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
    if (auto* p = g.GetComponent<game::ExtraPlayerControl>()) {
        heard.push_back(p->doubleJumped.Connect([this] { ++traversal.doubleJumps; }));
        heard.push_back(p->hookThrown.Connect([this] { ++traversal.hookThrows; }));
        heard.push_back(p->hookArrived.Connect([this] { ++traversal.hookPulls; }));
    }
    if (auto* melee = Part<kits::MeleeManager>(g)) {
        // Melee strikes go into the same shots and hits as the firearm's.
        heard.push_back(melee->onStrike.Connect([this](int) { ++counts.shots; }));
        heard.push_back(melee->onHit.Connect([this](engine::GameObject&) { ++counts.hits; }));
    }
}

// Drops the connections before the hero, and leaves counts and traversal as they are.
void HeroTally::Detach() {
    heard.clear();
    hero = nullptr;
}

} // namespace app
