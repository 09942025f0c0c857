/*
 * Runs strikes as a small timed state machine. Attack either starts a strike or queues a press,
 * Update advances the running strike and calls Strike while its window is open, and the end of a
 * strike starts the queued one. Times are measured from strikeStart, and the window is copied from
 * the strike so that an animation event can move it. hitThisStrike lasts from one StartStrike to
 * the next, which limits a receiver to one hit.
 */
#include "kits/character/combat/MeleeManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "kits/character/combat/HitReceiver.h"
#include "kits/character/motor/CharacterAnimation.h"
#include <algorithm>

namespace kits {

namespace {
constexpr double kSlack = 1e-4;
constexpr std::string_view kDefaultPunches[] = {anim::kPunch1, anim::kPunch2, anim::kPunch3};
} // namespace

void MeleeManager::AddMember(BodyMember member) {
    for (BodyMember& m : members)
        if (m.name == member.name) {
            m = std::move(member);
            return;
        }
    members.push_back(std::move(member));
}

void MeleeManager::Start() {
    if (!animator) animator = GetComponentInChildren<engine::Animator>(true);
    // An animator on this object calls OnAnimationEvent itself; one on the model below needs a handler.
    if (animator && &animator->GetGameObject() != &GetGameObject()) {
        engine::Ref<MeleeManager> self(this);
        // The handler holds a Ref and tests it, so an event arriving after this manager is gone
        // does nothing.
        animator->AddEventHandler(std::string(anim::kStrikeHit), [self](const engine::AnimationEvent& e) {
            if (MeleeManager* m = self.Get()) m->OnAnimationEvent(e);
        });
    }
}

double MeleeManager::Elapsed() const {
    return engine::Time::Now() - strikeStart;
}

bool MeleeManager::InActiveWindow() const {
    if (!attacking) return false;
    const double t = Elapsed();
    return t + kSlack >= windowOpen && t < windowClose;
}

bool MeleeManager::Attack() {
    if (combo.empty()) return false;
    if (attacking) {
        const size_t i = std::min(size_t(index), combo.size() - 1);
        // With a duration of 0.5 and a comboWindow of 0.4, presses from 0.1 s on are kept; earlier
        // ones are dropped.
        if (Elapsed() + comboWindow + kSlack >= combo[i].duration) queued = true;
        return false;
    }
    const bool chains = struck && engine::Time::Now() - strikeEnded <= comboWindow + kSlack;
    // The modulo wraps the combo, so after index 2 of three strikes comes 0, and it keeps the
    // index valid if combo has shrunk.
    StartStrike(chains ? (index + 1) % int(combo.size()) : 0);
    return true;
}

void MeleeManager::StartStrike(int strike) {
    index = strike;
    attacking = true;
    queued = false;
    struck = true;
    strikeStart = engine::Time::Now();
    // Below any elapsed time, so the first Update can count the window as not yet passed.
    lastUpdate = -1;
    const MeleeStrike& s = combo[size_t(strike)];
    windowOpen = s.activeStart;
    windowClose = s.activeEnd;
    hitThisStrike.clear();
    if (engine::Animator* a = animator.Get(); a && a->IsActiveAndEnabled()) {
        // Strikes past the third reuse the default punches, index 3 playing the first again.
        const std::string_view state =
            s.animation.empty() ? kDefaultPunches[size_t(strike) % 3] : s.animation;
        const int layer = a->GetLayerIndex(anim::kUpperLayer);
        a->CrossFadeInFixedTime(state, 0.05f, layer >= 0 ? layer : -1, 0);
    }
    onStrike.Raise(strike);
}

void MeleeManager::Update() {
    if (!attacking) return;
    // combo is public and may have been shortened during the strike.
    if (size_t(index) >= combo.size()) {
        attacking = false;
        return;
    }
    const MeleeStrike& s = combo[size_t(index)];
    const double t = Elapsed();
    // Every frame that reaches into the window checks, so a window shorter than a frame still hits.
    if (t + kSlack >= windowOpen && lastUpdate < windowClose) Strike(s);
    lastUpdate = t;
    // The end is tested after the hit check, so a long frame that passes both the window and the
    // duration still hits.
    if (t + kSlack < s.duration) return;
    attacking = false;
    strikeEnded = engine::Time::Now();
    if (queued) StartStrike((index + 1) % int(combo.size()));
}

void MeleeManager::OnAnimationEvent(const engine::AnimationEvent& e) {
    if (e.functionName != anim::kStrikeHit || !attacking) return;
    const double t = Elapsed();
    if (t >= windowOpen) return;
    // The window moves but keeps its length: 0.2 to 0.35 with the event at 0.12 becomes 0.12 to
    // 0.27.
    const double length = windowClose - windowOpen;
    windowOpen = t;
    windowClose = t + length;
}

void MeleeManager::Strike(const MeleeStrike& strike) {
    const engine::QueryFilter filter{.layerMask = hitLayers,
                                     .triggers = engine::QueryTriggerInteraction::Ignore};
    const engine::Vector3 self = GetTransform().Position();
    // A strike with no member name uses every body member and has nothing to warn about.
    bool found = strike.member.empty();
    for (const BodyMember& m : members) {
        if (!strike.member.empty() && m.name != strike.member) continue;
        found = true;
        engine::Transform* bone = m.transform.Get();
        if (!bone) continue;
        const engine::Vector3 centre = bone->Position();
        engine::Physics::World().OverlapSphere(centre, m.radius, overlaps, filter);
        for (const auto& ref : overlaps) {
            engine::Collider* c = ref.Get();
            if (!c || c->GetTransform().IsChildOf(GetTransform())) continue;
            HitReceiver r = FindHitReceiver(c->GetGameObject(), true);
            if (!r) continue;
            const engine::Ref<engine::Component> key(r.component);
            if (std::find(hitThisStrike.begin(), hitThisStrike.end(), key) != hitThisStrike.end()) continue;
            // Recorded before delivery, so a second collider or member reaching the same receiver
            // is skipped, in this frame and later ones.
            hitThisStrike.push_back(key);
            Damage hit;
            hit.damageValue = strike.damage;
            hit.sender = &GetTransform();
            hit.hitPosition = c->ClosestPoint(centre);
            engine::Vector3 push = hit.hitPosition - self;
            // The push is kept horizontal; a hit straight above or below the manager falls back to
            // its forward direction.
            push.y = 0;
            const float len = glm::length(push);
            hit.force = (len > 1e-4f ? push / len : GetTransform().Forward()) * strike.force;
            engine::GameObject& target = r.component->GetGameObject();
            r.Deliver(hit, this);
            onHit.Raise(target);
        }
    }
    if (!found &&
        std::find(warnedMembers.begin(), warnedMembers.end(), strike.member) == warnedMembers.end()) {
        warnedMembers.push_back(strike.member);
        engine::Log::Warning("strike member \"{}\" is not a body member of \"{}\"; it hits nothing",
                             strike.member, GetGameObject().Name());
    }
}

} // namespace kits
