#pragma once
// Melee: body members (fists, feet, a held blade) carry hit volumes that are live only during
// a strike's active window; strikes chain into a combo; every receiver touched is hit once per
// strike through IAttackReceiver or IDamageReceiver.
#include "engine/anim/AnimationEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "kits/character/Damage.h"
#include <string>
#include <vector>

namespace engine {
class Animator;
class Collider;
class Transform;
} // namespace engine

namespace kits {

struct BodyMember {
    std::string name; // "RightHand", "LeftHand", "RightFoot", a weapon's blade
    engine::Ref<engine::Transform> transform;
    float radius = 0.25f; // hit sphere
};

struct MeleeStrike {
    std::string animation; // the upper-body state it plays; empty: Punch1, Punch2, Punch3 by place
    std::string member;    // which body member hits
    int damage = 10;
    float duration = 0.5f;    // seconds; the strike cannot be cut short
    float activeStart = 0.2f; // seconds into the strike when the member starts hitting
    float activeEnd = 0.35f;
    float force = 2;
};

class MeleeManager : public engine::Component, public engine::IAnimationEventReceiver {
public:
    std::vector<BodyMember> members;
    // In order; a press within comboWindow after a strike ends chains the next. A press in the
    // last comboWindow of a running strike is kept and chains the next strike when it ends.
    std::vector<MeleeStrike> combo;
    float comboWindow = 0.4f;
    int hitLayers = ~0;
    // Plays the strikes on its upper-body layer; found on the object or its children when unset.
    engine::Ref<engine::Animator> animator;

    engine::Event<int> onStrike;              // the combo index started
    engine::Event<engine::GameObject&> onHit; // a receiver was hit

    // A member of the same name is replaced.
    void AddMember(BodyMember member);
    // Starts the next strike; false while one is still running.
    bool Attack();
    bool IsAttacking() const { return attacking; }
    int ComboIndex() const { return index; }
    // True while the running strike's members hit.
    bool InActiveWindow() const;

    void Start() override;
    void Update() override;
    // "StrikeHit" opens the running strike's window at once, if it has not opened yet.
    void OnAnimationEvent(const engine::AnimationEvent& e) override;

private:
    void StartStrike(int strike);
    void Strike(const MeleeStrike& strike);
    double Elapsed() const;

    bool attacking = false;
    bool queued = false;
    bool struck = false; // a strike has run, so the next press may chain
    int index = 0;
    double strikeStart = 0;
    double strikeEnded = 0;
    double windowOpen = 0, windowClose = 0; // seconds into the running strike
    double lastUpdate = -1;                 // seconds into the strike at the last update
    std::vector<engine::Ref<engine::Component>> hitThisStrike;
    std::vector<engine::Ref<engine::Collider>> overlaps; // kept, so a warm strike allocates nothing
    std::vector<std::string> warnedMembers;
};

} // namespace kits
