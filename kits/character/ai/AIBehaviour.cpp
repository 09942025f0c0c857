/*
 * Fills the tables of a state machine and checks the indices put into them. Transitions refer to
 * states by the index AddState returns, so both ends must be added first; a refused transition
 * leaves the tables as they were.
 */
#include "kits/character/ai/AIBehaviour.h"
#include "engine/core/Log.h"

namespace kits {

int AIBehaviour::AddState(std::string name, AIState::Action enter, AIState::Action update,
                          AIState::Action exit) {
    states.push_back({std::move(name), std::move(enter), std::move(update), std::move(exit), {}});
    // The index is the position in the vector, so removing or reordering states would redirect
    // existing transitions.
    return int(states.size()) - 1;
}

bool AIBehaviour::AddTransition(int from, int to, Condition when) {
    if (!IsState(from) || !IsState(to) || !when) {
        engine::Log::Error("AI behaviour \"{}\": no transition from {} to {} ({} states{})", Name(), from, to,
                           states.size(), when ? "" : ", no condition");
        return false;
    }
    states[size_t(from)].transitions.push_back({std::move(when), to});
    return true;
}

bool AIBehaviour::AddAnyStateTransition(int to, Condition when) {
    if (!IsState(to) || !when) {
        engine::Log::Error("AI behaviour \"{}\": no transition to {} from any state ({} states{})", Name(),
                           to, states.size(), when ? "" : ", no condition");
        return false;
    }
    anyState.push_back({std::move(when), to});
    return true;
}

int AIBehaviour::FindState(std::string_view name) const {
    // Names are not checked for duplicates; the one added first is found.
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

} // namespace kits
