/*
 * Steps one person through a shared behaviour. Update first carries out a due reset, then picks at
 * most one transition, moves through Leave and Enter, and runs the update of whichever state is
 * current afterwards.
 */
#include "kits/character/ai/AIBehaviourController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "kits/character/ai/AIController.h"

namespace kits {

void AIBehaviourController::Awake() {
    ai = GetComponent<AIController>();
}

std::string_view AIBehaviourController::CurrentStateName() const {
    if (!running || !running->IsState(current)) return {};
    return running->states[size_t(current)].name;
}

float AIBehaviourController::TimeInState() const {
    return current < 0 ? 0.0f : float(engine::Time::Now() - enteredAt);
}

void AIBehaviourController::Leave() {
    // The exit action still sees the old state as current; the index is cleared only after it.
    if (running && running->IsState(current))
        if (const auto& exit = running->states[size_t(current)].exit) exit(*this);
    current = -1;
}

void AIBehaviourController::Enter(int state) {
    current = state;
    enteredAt = engine::Time::Now();
    // The enter action may itself change state; what it chose stands.
    if (const auto& enter = running->states[size_t(state)].enter) enter(*this);
}

void AIBehaviourController::ResetStateMachine() {
    resetDue = false;
    // Must come before `running` is replaced, because `current` is an index into the old
    // behaviour's states.
    Leave();
    running = behaviour;
    if (!running || running->states.empty()) return;
    if (!running->IsState(running->startState)) {
        engine::Log::Error("AI behaviour \"{}\" starts in state {} of {}; starting in the first",
                           running->Name(), running->startState, running->states.size());
        Enter(0);
        return;
    }
    Enter(running->startState);
}

bool AIBehaviourController::ChangeState(int state) {
    if (!running || !running->IsState(state)) {
        engine::Log::Warning("\"{}\": no AI state {} to change to", GetGameObject().Name(), state);
        return false;
    }
    Leave();
    Enter(state);
    return true;
}

void AIBehaviourController::Update() {
    if (resetDue || running.Get() != behaviour.Get()) ResetStateMachine();
    if (!running || !running->IsState(current)) return;
    int next = -1;
    for (const AIState::Transition& t : running->anyState)
        if (t.to != current && t.when(*this)) {
            next = t.to;
            break;
        }
    if (next < 0)
        for (const AIState::Transition& t : running->states[size_t(current)].transitions)
            if (t.when(*this)) {
                next = t.to;
                break;
            }
    if (next >= 0) {
        Leave();
        Enter(next);
    }
    // Checked again because the exit and enter actions can change the state or reset the machine.
    // A state entered this frame gets its first update in the same frame.
    if (running && running->IsState(current))
        if (const auto& update = running->states[size_t(current)].update) update(*this);
}

} // namespace kits
