#include "engine/anim/AnimatorController.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Avatar.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include <algorithm>
#include <cmath>

namespace engine {

Avatar& Avatar::Create(std::string name) {
    return Resources::Shared().Create<Avatar>(std::move(name));
}

AnimatorState& AnimatorState::AddEvent(float normalizedTime, std::string function, int intParameter) {
    AnimationEvent e;
    e.normalizedTime = normalizedTime;
    e.functionName = std::move(function);
    e.intParameter = intParameter;
    return AddEvent(std::move(e));
}

AnimatorState& AnimatorState::AddEvent(AnimationEvent e) {
    if (!std::isfinite(e.normalizedTime) || e.normalizedTime < 0 || e.normalizedTime > 1) {
        Log::Warning("event \"{}\" of state \"{}\" at {} is outside the state; clamped", e.functionName, name,
                     e.normalizedTime);
        e.normalizedTime = std::isfinite(e.normalizedTime) ? std::clamp(e.normalizedTime, 0.0f, 1.0f) : 0.0f;
    }
    auto at = std::upper_bound(events.begin(), events.end(), e.normalizedTime,
                               [](float t, const AnimationEvent& x) { return t < x.normalizedTime; });
    events.insert(at, std::move(e));
    return *this;
}

AnimatorTransition& AnimatorState::AddTransition(std::string destination) {
    transitions.push_back({});
    transitions.back().destination = std::move(destination);
    return transitions.back();
}

AnimatorController& AnimatorController::Create(std::string name) {
    return Resources::Shared().Create<AnimatorController>(std::move(name));
}

AnimatorState& AnimatorController::AddState(std::string name, float length, bool loop) {
    if (FindState(name)) Log::Warning("controller \"{}\" has two states named \"{}\"", Name(), name);
    if (!(length > 0)) {
        Log::Warning("state \"{}\" of \"{}\" has length {}; using one frame", name, Name(), length);
        length = 1.0f / 60.0f;
    }
    AnimatorState s;
    s.shortNameHash = Animator::StringToHash(name);
    s.fullPathHash = Animator::StringToHash(std::string(kLayerName) + "." + name);
    s.name = std::move(name);
    s.length = length;
    s.loop = loop;
    if (defaultState.empty()) defaultState = s.name;
    states.push_back(std::move(s));
    return states.back();
}

AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorParameterType type,
                                                     float defaultValue) {
    parameters.push_back({std::move(name), type, defaultValue});
    return *this;
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string destination) {
    anyState.push_back({});
    anyState.back().destination = std::move(destination);
    return anyState.back();
}

const AnimatorState* AnimatorController::FindState(std::string_view n) const {
    for (const auto& s : states)
        if (s.name == n) return &s;
    return nullptr;
}

const AnimatorState* AnimatorController::FindState(std::int32_t hash) const {
    for (const auto& s : states)
        if (s.shortNameHash == hash || s.fullPathHash == hash) return &s;
    return nullptr;
}

int AnimatorController::StateIndex(const AnimatorState* s) const {
    if (!s || states.empty() || s < &states.front() || s > &states.back()) return -1;
    return int(s - &states.front());
}

const AnimatorState* AnimatorController::DefaultState() const {
    if (const AnimatorState* s = FindState(defaultState)) return s;
    return states.empty() ? nullptr : &states.front();
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view n) const {
    for (const auto& p : parameters)
        if (p.name == n) return &p;
    return nullptr;
}

} // namespace engine
