/*
 * Turns hits into lost health and, at zero, into the vehicle's end, and turns its own fast
 * collisions into hits on others. Attacks and plain damage both reach TakeDamage, which starts the
 * Die routine; Die tells the subscribers, empties the seat, waits for the end of the frame, then
 * sets off the blast, hands over to the wreckage and destroys the object. FixedUpdate stores the
 * velocity that OnCollisionEnter later uses for harm and push. FindParts runs in Awake and again
 * in Start, so references and subscriptions can be completed late.
 */
#include "game/vehicles/ExtraVehicleControl.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/audio/GlobalAudioManager.h"
#include "game/core/pools/ParticleElement.h"
#include "game/core/pools/SimpleParticleManager.h"
#include "game/vehicles/AIContoller.h"
#include "game/vehicles/AIVehicle.h"
#include "game/vehicles/ArrestGaugeRaise.h"
#include "game/vehicles/BikeComponents.h"
#include "game/vehicles/VehicleComponent.h"
#include "game/vehicles/VehicleWreckage.h"
#include "game/world/DestroyFarObject.h"
#include "kits/character/combat/Explosion.h"
#include "kits/character/combat/HitReceiver.h"
#include <algorithm>

namespace game {

namespace {
constexpr const char* kPlayerTag = "Player";
constexpr const char* kEnemyTag = "Enemy";
constexpr const char* kLockOnTag = "LockOnPoint";
constexpr const char* kDestroyedCounter = "VEHICLE_DESTROYED";
constexpr float kCleanUpDistanceUnlessAI = 75;
const engine::Vector3 kOutOfTheWorld{0, -1000, 0};

// The sender's root is what is tested, so a hit sent from an object nested under the hero counts
// as his. Damage with no sender counts as nobody's.
bool ByHero(const kits::Damage& damage) {
    engine::Transform* sender = damage.sender.Get();
    return sender && sender->Root().GetGameObject().CompareTag(kPlayerTag);
}

// Checks the direct children of `under` before going down, and the deep search repeats that order
// at each level, branch by branch. Null when nothing searched carries the tag.
engine::Transform* FindTagged(engine::Transform& under, bool deep) {
    for (int i = 0; i < under.ChildCount(); ++i)
        if (engine::Transform* child = under.GetChild(i); child->GetGameObject().CompareTag(kLockOnTag))
            return child;
    if (deep)
        for (int i = 0; i < under.ChildCount(); ++i)
            if (engine::Transform* found = FindTagged(*under.GetChild(i), true)) return found;
    return nullptr;
}

engine::Transform* FindLockOnPoint(engine::Transform& root) {
    if (engine::Transform* direct = FindTagged(root, false)) return direct;
    // The look may sit under a holder of its own.
    if (engine::Transform* deeper = FindTagged(root, true)) return deeper;
    return &root;
}
} // namespace

void ExtraVehicleControl::Awake() {
    wreckage = GetGameObject().GetComponentInChildren<VehicleWreckage>(true);
    _lockOnPoint = FindLockOnPoint(GetTransform());
    FindParts();
    health = maxHealth;
}

// May run repeatedly: found references are kept, and the Connected checks stop a second
// subscription, which would raise the gauge twice for one thrown-out driver.
void ExtraVehicleControl::FindParts() {
    engine::GameObject& g = GetGameObject();
    if (!rbody) rbody = g.GetComponent<engine::Rigidbody>();
    if (!spawnClear) spawnClear = g.GetComponent<DestroyFarObject>();
    if (!AIControl) AIControl = g.GetComponent<AIVehicle>();
    if (AIControl && !statusChanged.Connected())
        statusChanged = AIControl->StatusChanged.Connect([this](VehicleStatus) { OnStatusChanged(); });
    if (!vehicleComponent) vehicleComponent = g.GetComponent<VehicleComponent>();
    // A driver thrown out of this vehicle is the hero's crime like any other it suffers.
    if (vehicleComponent && !driverThrownOut.Connected())
        driverThrownOut = vehicleComponent->arrestRaised.Connect([](float v) { ArrestGaugeRaise::Raise(v); });
}

void ExtraVehicleControl::Start() {
    // Parts added after this component, outside a template's build, are found now.
    FindParts();
    if (AIContoller* manager = AIContoller::manager()) {
        manager->SetCurrentVehicles(manager->currentVehicles() + 1);
        counted = true;
    }
    // A vehicle already blown up must stay at zero health, or TakeDamage would accept hits again
    // and could start a second Die.
    if (!dying) health = maxHealth;
    if (rbody && !rbody->IsKinematic()) rbody->SetVelocity(engine::Vector3(0));
}

void ExtraVehicleControl::OnStatusChanged() {
    if (!AIControl || AIControl->vehicleStatus() == VehicleStatus::AI) return;
    // Out of traffic it is never reused, so it is cleared away sooner once out of sight.
    if (DestroyFarObject* clear = spawnClear.Get()) clear->clearDistance = kCleanUpDistanceUnlessAI;
}

void ExtraVehicleControl::ResetData() {
    health = maxHealth;
    victimList.clear();
}

void ExtraVehicleControl::OnReceiveAttack(const kits::Damage& damage, kits::MeleeManager*) {
    TakeDamage(damage);
}

void ExtraVehicleControl::TakeDamage(const kits::Damage& damage) {
    // Die starts on the hit that takes health to zero and later hits stop here, so one wreck blows
    // up once and is counted once.
    if (health <= 0) return;
    // Subtracting a negative value would heal: -50 would turn 100 health into 150.
    if (damage.damageValue < 0) {
        engine::Log::Warning("vehicle {}: ignored a hit of negative damage {}", GetGameObject().Name(),
                             damage.damageValue);
        return;
    }
    const float value = float(damage.damageValue);
    // Taken before the subtraction. With maxHealth 500, 30 left and a hit of 100, dealt is 30,
    // which adds 30 / 500 * 50 = 3 gauge points rather than 10.
    const float dealt = std::min(value, health);
    health -= value;
    const bool byHero = ByHero(damage);
    if (byHero) {
        GlobalAudioManager::Instance().DoHaptic(sdk::HapticPattern::MediumImpact);
        // Only what the hit really took off counts, so wrecking traffic adds arrestAmount in all.
        if (AIControl && AIControl->vehicleStatus() == VehicleStatus::AI && maxHealth > 0)
            ArrestGaugeRaise::Raise(dealt / maxHealth * arrestAmount);
    }
    if (health <= 0) {
        StartRoutine(Die(damage));
        // The hero's wrecks count whatever the vehicle's status, unlike the gauge above, which
        // needs it to be in traffic.
        if (byHero) {
            engine::Prefs& prefs = engine::Engine::Get().GetPrefs();
            prefs.SetInt(kDestroyedCounter, prefs.GetInt(kDestroyedCounter, 0) + 1);
        }
    }
    ShowSparks(damage);
}

void ExtraVehicleControl::ShowSparks(const kits::Damage& damage) {
    SimpleParticleManager& particles = SimpleParticleManager::Instance();
    if (!particles.sparkFX) return;
    ParticleElement* spark = particles.Get(*particles.sparkFX);
    if (!spark) return;
    engine::Transform& t = spark->GetTransform();
    t.SetPosition(damage.hitPosition);
    // A zero force has no direction and normalizing it would give NaN, so the spark then keeps the
    // rotation it came with. Otherwise it faces back against the hit.
    if (glm::length(damage.force) > 1e-5f)
        t.SetRotation(engine::QuatLookRotation(-glm::normalize(damage.force)));
}

// Takes the damage by value because the routine goes on after the caller's reference may be gone.
engine::Routine ExtraVehicleControl::Die(kits::Damage damage) {
    dying = true;
    engine::Log::Info("vehicle {}: blown up", GetGameObject().Name());
    GlobalAudioManager::Instance().DoHaptic(sdk::HapticPattern::HeavyImpact);
    // Subscribers hear false and are dropped, so OnDestroy does not raise true for them as well.
    Destroyed.Raise(false);
    Destroyed.Clear();
    if (VehicleComponent* seat = vehicleComponent.Get()) seat->EmptyDriverSeat();
    // A neighbour killed by this blast waits here in its own Die, so chained explosions do not
    // nest inside one another's calls.
    co_await engine::EndOfFrame{};
    GoUp(damage);
    if (wreckage) wreckage->Active(damage.hitPosition);
    // Moved away after the blast, since GoUp takes its centre from the current position.
    GetTransform().SetPosition(kOutOfTheWorld);
    engine::Destroy(GetGameObject());
}

// If the blast reaches this vehicle too, TakeDamage ignores it, as health is already zero.
void ExtraVehicleControl::GoUp(const kits::Damage& damage) {
    const engine::Vector3 centre = GetTransform().Position() + engine::Vector3(0, 0.8f, 0);
    if (blast.effect)
        if (ParticleElement* fx = SimpleParticleManager::Instance().Get(*blast.effect))
            fx->GetTransform().SetPositionAndRotation(centre, engine::QuatIdentity());
    // The one who wrecked it answers for what the blast does, as if his own shot had done it.
    if (blast.radius > 0 && blast.damage > 0)
        kits::Explode(centre, blast.radius, blast.damage, blast.force, damage.sender.Get(), blast.layers);
}

void ExtraVehicleControl::FixedUpdate() {
    // By the time OnCollisionEnter runs, the physics step may already have slowed the body; this
    // keeps the speed it came in with.
    velocityBeforeStep = rbody ? rbody->Velocity() : engine::Vector3(0);
}

void ExtraVehicleControl::OnCollisionEnter(const engine::Collision& collision) {
    if (dying || !rbody) return;
    // The larger speed counts: a vehicle that came in at 12 and was slowed to 3 is still judged at
    // 12 and deals 12 * 5 = 60. With the default speedPoint, anything under 10 does nothing, to a
    // bike's rider either.
    const float speed = std::max(glm::length(velocityBeforeStep), glm::length(rbody->Velocity()));
    if (speed < speedPoint) return;
    engine::Collider* other = collision.collider.Get();
    if (!other) return;
    engine::GameObject& otherRoot = other->GetTransform().Root().GetGameObject();
    if (otherRoot.CompareTag(kEnemyTag)) {
        const kits::HitReceiver victim = kits::FindHitReceiver(other->GetGameObject());
        if (!victim) return;
        const engine::Ref<engine::Component> key(victim.component);
        // The receiver is the key, so a person struck through several colliders is hurt once until
        // HitVictim forgets him.
        if (std::find(victimList.begin(), victimList.end(), key) != victimList.end()) return;
        victimList.push_back(key);
        StartRoutine(HitVictim(key));
        kits::Damage hit;
        hit.damageValue = int(speed * damageMultiplier);
        hit.sender = &GetTransform();
        hit.activeRagdoll = true;
        hit.hitPosition = collision.ContactCount() > 0 ? collision.GetContact(0).point
                                                       : other->ClosestPoint(GetTransform().Position());
        // Thrown the way the vehicle was going.
        hit.force = velocityBeforeStep;
        hit.ignoreDefense = true;
        hit.senselessTime = 2;
        victim.Deliver(hit, nullptr);
        return;
    }
    // The hero rams a bike: its rider comes off and it is left running.
    if (!GetGameObject().CompareTag(kPlayerTag) || otherRoot.CompareTag(kPlayerTag)) return;
    // Reached when this object carries the hero's tag and the other root does not; a root without
    // BikeComponents is left alone.
    auto* bike = otherRoot.GetComponent<BikeComponents>();
    if (!bike) return;
    if (auto* status = otherRoot.GetComponent<AIVehicle>()) status->SetVehicleStatus(VehicleStatus::EmptyOn);
    bike->EmptyDriverSeat();
}

engine::Routine ExtraVehicleControl::HitVictim(engine::Ref<engine::Component> victim) {
    co_await engine::WaitForSeconds{victimMemory};
    // Searched afresh after the wait, because the list may have changed or been cleared by
    // ResetData meanwhile.
    auto it = std::find(victimList.begin(), victimList.end(), victim);
    if (it != victimList.end()) victimList.erase(it);
}

void ExtraVehicleControl::OnDestroy() {
    // A vehicle waiting in the traffic pool was taken off the count when it went there.
    if (counted && GetGameObject().ActiveInHierarchy())
        if (AIContoller* manager = AIContoller::manager())
            manager->SetCurrentVehicles(manager->currentVehicles() - 1);
    counted = false;
    // Subscribers can remain here when the vehicle goes without having passed through Die.
    if (!Destroyed.Empty()) Destroyed.Raise(true);
}

} // namespace game
