#pragma once
// What an animator plays, as a designer sets it up: parameters, states (length, looping,
// speed, events at normalised times) and transitions between them driven by the parameters
// and by the end of a state. Shared by every animator that uses it.
#include "engine/anim/AnimationEvent.h"
#include "engine/core/Object.h"
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0; // bools and triggers: non-zero is set
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    // With an exit time the transition may only start once the state reaches it (each loop
    // for looping states); without one, conditions alone decide.
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.1f;     // cross-fade length
    bool fixedDuration = true; // seconds; otherwise a fraction of the source state's length

    AnimatorTransition& When(std::string param, AnimatorConditionMode mode, float threshold = 0) {
        conditions.push_back({std::move(param), mode, threshold});
        return *this;
    }
    AnimatorTransition& ExitTime(float t) { return hasExitTime = true, exitTime = t, *this; }
    AnimatorTransition& Duration(float d, bool fixed = true) {
        return duration = d, fixedDuration = fixed, *this;
    }
};

struct AnimatorState {
    std::string name;
    float length = 1; // seconds at speed 1
    bool loop = false;
    float speed = 1;
    std::int32_t shortNameHash = 0;
    std::int32_t fullPathHash = 0;
    std::vector<AnimationEvent> events; // kept sorted by time
    std::vector<AnimatorTransition> transitions;

    AnimatorState& AddEvent(float normalizedTime, std::string function, int intParameter = 0);
    AnimatorState& AddEvent(AnimationEvent e);
    AnimatorTransition& AddTransition(std::string destination);
};

class AnimatorController : public Object {
public:
    explicit AnimatorController(std::string name) : Object(std::move(name)) {}
    static AnimatorController& Create(std::string name);

    // The layer every state lives on; full path hashes are of "Base Layer.<state>".
    static constexpr const char* kLayerName = "Base Layer";

    AnimatorState& AddState(std::string name, float length, bool loop = false);
    AnimatorController& AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
    // Transitions that may start from whichever state is playing.
    AnimatorTransition& AddAnyStateTransition(std::string destination);
    void SetDefaultState(std::string name) { defaultState = std::move(name); }

    const AnimatorState* FindState(std::string_view name) const;
    // By short name hash or full path hash.
    const AnimatorState* FindState(std::int32_t hash) const;
    int StateIndex(const AnimatorState* s) const;
    const AnimatorState* DefaultState() const;
    const AnimatorParameter* FindParameter(std::string_view name) const;

    const std::vector<AnimatorState>& States() const { return states; }
    const std::vector<AnimatorParameter>& Parameters() const { return parameters; }
    const std::vector<AnimatorTransition>& AnyStateTransitions() const { return anyState; }

private:
    std::vector<AnimatorState> states;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorTransition> anyState;
    std::string defaultState;
};

} // namespace engine
