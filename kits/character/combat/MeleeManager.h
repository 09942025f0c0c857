#pragma once
// Melee: body members (fists, feet, a held blade) carry hit volumes that are live only during
// a strike's active window; strikes chain into a combo; every receiver touched is hit once per
// strike through IAttackReceiver or IDamageReceiver.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "kits/character/Damage.h"
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace kits {

struct BodyMember {
    std::string name; // "RightHand", "LeftHand", "RightFoot", a weapon's blade
    engine::Ref<engine::Transform> transform;
    float radius = 0.25f; // hit sphere
};

struct MeleeStrike {
    std::string animation; // the upper-body state it plays
    std::string member;    // which body member hits
    int damage = 10;
    float duration = 0.5f;    // seconds; the strike cannot be cut short
    float activeStart = 0.2f; // seconds into the strike when the member starts hitting
    float activeEnd = 0.35f;
    float force = 2;
};

class MeleeManager : public engine::Component {
public:
    std::vector<BodyMember> members;
    std::vector<MeleeStrike> combo; // in order; a press within comboWindow chains the next
    float comboWindow = 0.4f;
    int hitLayers = ~0;

    engine::Event<int> onStrike;              // the combo index started
    engine::Event<engine::GameObject&> onHit; // a receiver was hit

    void AddMember(BodyMember member);
    // Starts the next strike; false while one is still running.
    bool Attack();
    bool IsAttacking() const;
    int ComboIndex() const;

    void Update() override;
};

} // namespace kits
