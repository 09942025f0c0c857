/*
 * Carries one person from joining the population count to being removed. Awake connects to the AI
 * controller's damage and death events, and Start adds the person to the count. Each blow to the
 * living can raise the arrest gauge and shows blood; death sets off the cry, the loot, the change
 * of layer and a delayed destruction, and OnDestroy takes the person off the count again. The
 * `removing` flag marks the time between death and destruction.
 */
#include "game/law/ExtraEnemyControl.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Layers.h"
#include "engine/tween/Tweens.h"
#include "game/core/ExtraResourceManager.h"
#include "game/core/audio/GlobalAudioManager.h"
#include "game/core/pools/ParticleElement.h"
#include "game/core/pools/SimpleParticleManager.h"
#include "game/law/ArrestGaugeRaise.h"
#include "game/vehicles/AIContoller.h"
#include "game/world/DestroyFarObject.h"
#include "kits/character/Damage.h"
#include "kits/character/ai/AIController.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

namespace {
// Loot springs out in one hop to a spot this far away, at the person's height.
constexpr float kDropHopHeight = 2;
constexpr float kDropHopSeconds = 0.6f;
constexpr float kDropNearest = 2, kDropFarthest = 3.5f;

bool FromPlayer(const kits::Damage& damage) {
    // The tag is read at the root of the sender's hierarchy, so a sender nested anywhere under the
    // player counts as the player.
    return damage.sender && damage.sender->Root().GetGameObject().CompareTag("Player");
}

// Everything under `g` goes to `corpse`, except a minimap marker, which keeps its layer with
// all it holds.
void ToLayer(engine::GameObject& g, int corpse, int minimap) {
    // A negative `minimap` means there is no such layer, and then everything moves to the corpse
    // layer.
    if (minimap >= 0 && g.Layer() == minimap) return;
    g.SetLayer(corpse);
    for (const auto& child : g.Children())
        ToLayer(*child, corpse, minimap);
}
} // namespace

void ExtraEnemyControl::Awake() {
    // References assigned beforehand are kept; only empty ones are looked up on this object.
    if (!aiControl) aiControl = GetComponent<kits::AIController>();
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
    if (!spawnClear) spawnClear = GetComponent<DestroyFarObject>();
    if (!aiControl) {
        engine::Log::Error("\"{}\" has no AI controller; it takes no hits and never dies",
                           GetGameObject().Name());
        return;
    }
    damageConnection =
        aiControl->onStartReceiveDamage.Connect([this](kits::Damage& d) { OnDamageStarts(d); });
    deathConnection = aiControl->onDead.Connect([this] { OnDeath(); });
}

void ExtraEnemyControl::Start() {
    if (AIContoller* population = AIContoller::manager()) {
        population->SetCurrentHumans(population->currentHumans() + 1);
        // Remembers that this person was added, so that OnDestroy does not subtract someone who
        // never was, as when no population manager existed at Start.
        counted = true;
    }
    lockOnPoint = &GetTransform();
    engine::Transform& t = GetTransform();
    // Only direct children are searched and the first tagged one wins; without one, the person's
    // own transform remains the lock-on point.
    for (int i = 0; i < t.ChildCount(); ++i)
        if (engine::Transform* child = t.GetChild(i); child->GetGameObject().CompareTag("LockOnPoint")) {
            lockOnPoint = child;
            break;
        }
}

void ExtraEnemyControl::OnDestroy() {
    // A person put away inactive in a pool was counted off then.
    if (!counted || !GetGameObject().ActiveInHierarchy()) return;
    counted = false;
    if (AIContoller* population = AIContoller::manager())
        population->SetCurrentHumans(population->currentHumans() - 1);
}

void ExtraEnemyControl::OnDamageStarts(kits::Damage& damage) {
    kits::AIController* ai = aiControl.Get();
    // Blows on a body awaiting removal give no points, haptics or blood.
    if (!ai || ai->IsDead() || removing) return;
    const float value = float(damage.damageValue);
    // With arrestAmount 10 and maximum health 100, a blow of 40 at full health raises 4. A blow of
    // 90 at 60 health is capped at 60 and raises 6, making 10 in all.
    if (FromPlayer(damage)) {
        // A person's whole health is worth arrestAmount however many blows take it.
        if (const float max = ai->MaxHealth(); max > 0)
            RaiseArrestGauge(arrestAmount * (std::min(ai->CurrentHealth(), value) / max));
        // Asking first avoids creating the sound service just for a haptic.
        if (GlobalAudioManager::HaveInstance())
            GlobalAudioManager::Instance().DoHaptic(sdk::HapticPattern::MediumImpact);
    }
    SimpleParticleManager& particles = SimpleParticleManager::Instance();
    if (particles.bloodFX)
        if (ParticleElement* blood = particles.Get(*particles.bloodFX)) {
            blood->GetTransform().SetPosition(damage.hitPosition);
            // Normalizing a force of almost no length would give a meaningless direction, so the
            // rotation is then left alone. Otherwise the blood faces against the blow: a force
            // along +x turns it towards -x.
            if (glm::length(damage.force) > 1e-6f)
                blood->GetTransform().SetRotation(engine::QuatLookRotation(-glm::normalize(damage.force)));
        }
}

// The removal starts when the kit reports the death, which a fatal blow does within the same
// hit; a blow the kit's defence or immortality absorbs leaves the person standing and here.
void ExtraEnemyControl::OnDeath() {
    // A repeated death report would otherwise drop loot twice and start a second removal.
    if (removing) return;
    removing = true;
    CryOut();
    DropLoot();
    LayOnCorpseLayer();
    StartRoutine(RemoveLater());
}

void ExtraEnemyControl::CryOut() {
    std::vector<engine::AudioClip*> clips;
    for (const auto& c : deathSound)
        if (c) clips.push_back(c.Get());
    if (clips.empty()) {
        engine::Log::Warning("\"{}\" has no death cry", GetGameObject().Name());
        return;
    }
    // The index relies on the integer Range leaving out its upper bound: three clips give 0, 1 or
    // 2.
    engine::AudioClip* clip = clips[size_t(engine::Random::Shared().Range(0, int(clips.size())))];
    // Forced, so the cry replaces whatever the person's source is playing instead of being
    // refused.
    if (GlobalAudioManager::HaveInstance())
        GlobalAudioManager::Instance().PlaySound(clip, audioSource.Get(), true);
}

void ExtraEnemyControl::DropLoot() {
    if (dropTable.Empty()) return;
    // The first draw turns the weights into running sums: 0.5, 0.3 and 0.2 become 0.5, 0.8 and 1,
    // so a draw of 0.6 picks the second type.
    const std::optional<DropType> type = dropTable.GetRandom();
    if (!type) return;
    const auto& groups = ExtraResourceManager::Instance().collectibleDict;
    const auto group = groups.find(*type);
    // A type with no group in the dictionary drops nothing and logs nothing.
    if (group == groups.end()) return;
    std::vector<ExtraCollectible*> kinds;
    for (const auto& c : group->second)
        if (c) kinds.push_back(c.Get());
    if (kinds.empty()) return;
    engine::Random& random = engine::Random::Shared();
    ExtraCollectible& kind = *kinds[size_t(random.Range(0, int(kinds.size())))];
    const engine::Vector3 at = GetTransform().Position();
    engine::GameObject* loot = engine::Instantiate(kind.GetGameObject(), at, engine::QuatIdentity());
    if (!loot) return;
    // The square root counters the crowding towards the centre that a plain draw would give. A
    // draw of 0.25 makes r 0.5, and with a reach of 3 the loot lands 1.5 from the body.
    const float r = std::sqrt(random.Value()), a = random.Range(0.0f, 2 * std::numbers::pi_v<float>);
    const float reach = random.Range(kDropNearest, kDropFarthest);
    const engine::Vector3 landing = at + engine::Vector3(std::cos(a), 0, std::sin(a)) * (r * reach);
    engine::Tweens::Jump(loot->GetTransform(), landing, kDropHopHeight, 1, kDropHopSeconds);
}

void ExtraEnemyControl::LayOnCorpseLayer() {
    const int corpse = engine::LayerMask::NameToLayer("Corpse");
    if (corpse < 0) {
        engine::Log::Error("no \"Corpse\" layer: the body of \"{}\" keeps its layers",
                           GetGameObject().Name());
        return;
    }
    ToLayer(GetGameObject(), corpse, engine::LayerMask::NameToLayer("MiniMap"));
}

engine::Routine ExtraEnemyControl::RemoveLater() {
    // The body stays in the population count during this wait, since the count is lowered in
    // OnDestroy.
    co_await engine::WaitForSeconds{removeAfter};
    engine::Destroy(&GetGameObject());
}

} // namespace game
