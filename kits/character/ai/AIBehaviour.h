#pragma once
// What an AI person does, as a small state machine shared by every person that behaves alike:
// named states with what happens on entering, every frame and on leaving, and transitions on
// conditions. It holds no one's progress; each person's AIBehaviourController does.
#include "engine/core/Assets.h"
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kits {

class AIBehaviourController;

struct AIState {
    using Action = std::function<void(AIBehaviourController&)>;
    struct Transition {
        std::function<bool(const AIBehaviourController&)> when;
        int to = -1;
    };
    std::string name;
    Action enter, update, exit;          // any may be empty
    std::vector<Transition> transitions; // tried in order; the first that holds is taken
};

class AIBehaviour : public engine::DataAsset {
public:
    using Condition = std::function<bool(const AIBehaviourController&)>;

    explicit AIBehaviour(std::string name = "AIBehaviour") : DataAsset(std::move(name)) {}

    std::vector<AIState> states;
    // Tried before a state's own, from every state other than their target.
    std::vector<AIState::Transition> anyState;
    int startState = 0; // where the machine starts and every reset returns

    // Returns the new state's index.
    int AddState(std::string name, AIState::Action enter = {}, AIState::Action update = {},
                 AIState::Action exit = {});
    // False, logged, when either state does not exist or there is no condition.
    bool AddTransition(int from, int to, Condition when);
    bool AddAnyStateTransition(int to, Condition when);
    // -1 when there is no such state.
    int FindState(std::string_view name) const;
    bool IsState(int s) const { return s >= 0 && s < int(states.size()); }
};

} // namespace kits
