#pragma once
// Current and maximum health of a character or object, with damage, healing, an immortal flag
// and a dead flag. Listeners hear of a hit before health is lowered and of every change after.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "kits/character/Damage.h"
#include "kits/character/combat/DamageReceiver.h"

namespace kits {

class HealthController : public engine::Component, public IDamageReceiver {
public:
    float maxHealth = 100;
    bool isImmortal = false;
    // Fraction of a hit's value that is taken off unless the hit ignores defence.
    float defenseRate = 0;

    engine::Event<Damage&> onStartReceiveDamage; // before health is lowered; may edit the hit
    engine::Event<Damage&> onReceiveDamage;      // after a hit has been applied
    engine::Event<float> onChangeHealth;         // the new current health
    engine::Event<> onDead;

    void Awake() override;

    float CurrentHealth() const { return currentHealth; }
    float MaxHealth() const { return maxHealth; }
    bool IsDead() const { return isDead; }

    // Raises health by `value`, never above the maximum; health above zero ends death.
    void AddHealth(float value);
    // Sets health (clamped to 0..maximum); zero or less kills.
    void ChangeHealth(float value);
    void ResetHealth() { ChangeHealth(maxHealth); }
    // A hit on a living controller: listeners hear of it first, then health drops unless
    // immortal. The dead take no more hits.
    void TakeDamage(Damage damage);
    // Shots, explosions and strikes reach it as any damage receiver.
    void ReceiveDamage(const Damage& damage) override { TakeDamage(damage); }

private:
    void Apply(float value);
    float currentHealth = 0;
    bool isDead = false;
    bool initialised = false;
};

} // namespace kits
