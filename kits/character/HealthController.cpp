/*
 * Every change ends in Apply, which clamps the value, settles the dead flag and only then raises
 * the change, followed by death on the step from living to dead.
 */
#include "kits/character/HealthController.h"
#include <algorithm>
#include <cmath>

namespace kits {

void HealthController::Awake() {
    if (!initialised) currentHealth = maxHealth;
    initialised = true;
}

void HealthController::AddHealth(float value) {
    Apply(currentHealth + value);
}

void HealthController::ChangeHealth(float value) {
    Apply(value);
}

void HealthController::Apply(float value) {
    initialised = true;
    currentHealth = std::clamp(value, 0.0f, maxHealth);
    const bool wasDead = isDead;
    isDead = currentHealth <= 0;
    onChangeHealth.Raise(currentHealth);
    if (isDead && !wasDead) onDead.Raise();
}

void HealthController::TakeDamage(Damage damage) {
    if (isDead) return;
    onStartReceiveDamage.Raise(damage);
    // Tested again because a listener may have killed it or made it immortal.
    if (isImmortal || isDead) return;
    float value = float(damage.damageValue);
    // A rate of 0.25 turns a hit of 40 into 30; a rate of 1 leaves nothing to apply.
    if (!damage.ignoreDefense) value -= value * std::clamp(defenseRate, 0.0f, 1.0f);
    if (value <= 0) return;
    Apply(currentHealth - value);
    onReceiveDamage.Raise(damage);
}

} // namespace kits
