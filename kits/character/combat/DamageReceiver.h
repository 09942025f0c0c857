#pragma once
// What shots, explosions and strikes hit: anything with a component implementing one of these
// on the hit collider's object or one of its parents (people, vehicles, props).
#include "kits/character/Damage.h"

namespace kits {

class MeleeManager;

class IDamageReceiver {
public:
    virtual void ReceiveDamage(const Damage& damage) = 0;

protected:
    ~IDamageReceiver() = default;
};

class IAttackReceiver {
public:
    virtual void OnReceiveAttack(const Damage& damage, MeleeManager* attacker) = 0;

protected:
    ~IAttackReceiver() = default;
};

} // namespace kits
