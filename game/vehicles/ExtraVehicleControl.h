#pragma once
// A vehicle's health and what hurts it: shots, blasts and fists reach it as the character kit's
// damage and attack receiver. Damage by the hero to traffic raises the arrest gauge; at no
// health the vehicle announces its destruction, empties its seat, blows up and leaves its wreck.
// Moving fast it runs people over. It also gives aiming its lock-on point and keeps the
// population's live-vehicle count.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/ITargetable.h"
#include "kits/character/Damage.h"
#include "kits/character/combat/DamageReceiver.h"
#include <vector>

namespace engine {
class Rigidbody;
class Transform;
} // namespace engine

namespace game {

class AIVehicle;
class DestroyFarObject;
class ParticleElement;
class VehicleComponent;
class VehicleWreckage;

// The blast a vehicle goes up in: damage and a push around it, falling off to the radius, and
// a pooled effect (flash, fireball, smoke and the bang) at its centre.
struct VehicleBlast {
    float radius = 6;
    int damage = 100;
    float force = 900;
    int layers = ~0;
    engine::Ref<ParticleElement> effect; // the effect's template; none shows nothing
};

class ExtraVehicleControl : public engine::Component,
                            public ITargetable,
                            public kits::IDamageReceiver,
                            public kits::IAttackReceiver {
public:
    float maxHealth = 500;
    float health = 0;
    engine::Ref<VehicleWreckage> wreckage;
    engine::Ref<VehicleComponent> vehicleComponent;
    engine::Ref<AIVehicle> AIControl;
    engine::Ref<DestroyFarObject> spawnClear;
    engine::Ref<engine::Rigidbody> rbody;
    // Raised with false when the vehicle is blown up (its subscribers are dropped then), with
    // true when the object goes while subscribers remain.
    engine::Event<bool> Destroyed;
    float arrestAmount = 50;    // gauge points for wrecking a full-health traffic vehicle
    float speedPoint = 10;      // slowest collision, in metres per second, that hurts anyone
    float damageMultiplier = 5; // damage per metre per second dealt to a person hit
    float victimMemory = 0.5f;  // seconds a person hit is spared another hit
    std::vector<engine::Ref<engine::Component>> victimList; // receivers of people hit lately
    VehicleBlast blast;

    // Where the crosshair locks on: its child tagged "LockOnPoint" (a direct one first), else
    // the root.
    engine::Transform* LockOnPoint() const override { return _lockOnPoint.Get(); }
    bool IsDead() const { return dying; }

    void TakeDamage(const kits::Damage& damage);
    void ReceiveDamage(const kits::Damage& damage) override { TakeDamage(damage); }
    void OnReceiveAttack(const kits::Damage& damage, kits::MeleeManager* attacker) override;
    // Heals it for reuse from the traffic pool.
    void ResetData();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnDestroy() override;

private:
    engine::Routine Die(kits::Damage damage);
    engine::Routine HitVictim(engine::Ref<engine::Component> victim);
    void FindParts();
    void OnStatusChanged();
    void ShowSparks(const kits::Damage& damage);
    void GoUp(const kits::Damage& damage);

    engine::Ref<engine::Transform> _lockOnPoint;
    engine::Connection statusChanged;
    engine::Connection driverThrownOut;
    engine::Vector3 velocityBeforeStep{0, 0, 0}; // as the physics step began: what it hit at
    bool dying = false;
    bool counted = false; // in the population's live count
};

} // namespace game
