#pragma once
// Finds what a hit reaches: the nearest object from the hit collider's object up through its
// parents that carries an attack or damage receiver (a health controller is one).
#include "kits/character/combat/DamageReceiver.h"

namespace engine {
class Component;
class GameObject;
} // namespace engine

namespace kits {

struct HitReceiver {
    engine::Component* component = nullptr; // the receiving component, one per target
    IAttackReceiver* attack = nullptr;      // set only when asked for attacks and found first
    IDamageReceiver* damage = nullptr;

    explicit operator bool() const { return component != nullptr; }
    // Hands the hit over: as an attack when the receiver takes attacks, else as damage.
    void Deliver(const Damage& hit, MeleeManager* attacker) const;
};

// On each object an attack receiver (when `attacks`) wins over a damage receiver, and another
// damage receiver wins over a plain health controller, so a component that handles hits for
// its object is not bypassed.
HitReceiver FindHitReceiver(engine::GameObject& hitObject, bool attacks = false);

} // namespace kits
