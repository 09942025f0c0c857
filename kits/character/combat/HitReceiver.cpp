/*
 * Climbs from the hit object towards the root and stops at the first object with an enabled
 * receiver, then passes the hit to whichever interface was found.
 */
#include "kits/character/combat/HitReceiver.h"
#include "engine/core/GameObject.h"
#include "kits/character/HealthController.h"

namespace kits {

void HitReceiver::Deliver(const Damage& hit, MeleeManager* attacker) const {
    if (attack)
        attack->OnReceiveAttack(hit, attacker);
    else if (damage)
        damage->ReceiveDamage(hit);
}

HitReceiver FindHitReceiver(engine::GameObject& hitObject, bool attacks) {
    for (engine::GameObject* g = &hitObject; g; g = g->Parent()) {
        HitReceiver other, health;
        for (const auto& c : g->Components()) {
            if (!c->IsEnabled()) continue;
            if (attacks)
                if (auto* a = dynamic_cast<IAttackReceiver*>(c.get())) return {c.get(), a, nullptr};
            auto* d = dynamic_cast<IDamageReceiver*>(c.get());
            if (!d) continue;
            // The first of each kind is kept, and the choice waits until the object's components
            // have been seen, so their order cannot put a health controller ahead of another
            // damage receiver.
            HitReceiver& slot = dynamic_cast<HealthController*>(c.get()) ? health : other;
            if (!slot) slot = {c.get(), nullptr, d};
        }
        if (other) return other;
        if (health) return health;
    }
    return {};
}

} // namespace kits
