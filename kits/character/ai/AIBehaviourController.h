#pragma once
// Runs an AI person's behaviour: this person's current state, entered, updated every frame and
// left along the behaviour's transitions (at most one a frame). Swapping the behaviour (police
// between patrol and arrest) and resetting starts the new one from its start state.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "kits/character/ai/AIBehaviour.h"
#include <string_view>

namespace kits {

class AIController;

class AIBehaviourController : public engine::Component {
public:
    engine::Ref<AIBehaviour> behaviour;

    // The AI controller on the same object; null when there is none.
    AIController* Ai() const { return ai.Get(); }

    // Leaves the current state (its exit runs) and enters the behaviour's start state. Also
    // happens by itself before the first frame and whenever the person is enabled again (back
    // from a pool), or the behaviour was swapped without a reset.
    void ResetStateMachine();
    // Leaves the current state for `state` of the running behaviour; false for no such state.
    bool ChangeState(int state);

    // -1 before the first reset or without a behaviour.
    int CurrentState() const { return current; }
    std::string_view CurrentStateName() const;
    double EnteredAt() const { return enteredAt; }
    float TimeInState() const;

    void Awake() override;
    void OnEnable() override { resetDue = true; }
    void Update() override;

private:
    void Enter(int state);
    void Leave();

    engine::Ref<AIController> ai;
    engine::Ref<AIBehaviour> running; // the behaviour `current` belongs to
    int current = -1;
    double enteredAt = 0;
    bool resetDue = true;
};

} // namespace kits
