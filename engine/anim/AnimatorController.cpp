/*
 * Builds the data that animators play and answers lookups by name, hash or position. A controller
 * starts with a base layer; states, transitions and parameters are then appended, while events and
 * blend children are inserted in sorted order. Adding a state, layer or parameter raises the
 * controller's revision. States, transitions and parameters sit in vectors, so a reference to one
 * may dangle once another is added beside it.
 */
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

// Walks the sorted thresholds for the first gap whose upper end lies above the value. With
// thresholds 0, 2 and 6, a value of 3 passes the gap ending at 2 and lands between children 1 and
// 2 with t = (3 - 2) / (6 - 2) = 0.25. An empty tree also yields index 0, so callers must check
// for children before using the indices.
void BlendTree1D::Weights(float value, int& lower, int& upper, float& t) const {
    lower = upper = 0;
    t = 0;
    if (children.empty()) return;
    const int n = int(children.size());
    if (!(value > children.front().threshold)) return; // also a NaN parameter
    // At or past the last threshold the end clip plays alone.
    if (value >= children.back().threshold) {
        lower = upper = n - 1;
        return;
    }
    for (int i = 0; i + 1 < n; ++i) {
        const float a = children[size_t(i)].threshold;
        const float b = children[size_t(i + 1)].threshold;
        // A value exactly on an inner threshold moves on to the next gap and gets t = 0 there.
        if (value >= b) continue;
        lower = i;
        upper = i + 1;
        t = b > a ? (value - a) / (b - a) : 1.0f;
        return;
    }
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
        // Infinities go to 0 like a NaN, not to the nearer end; a finite 1.5 becomes 1.
        e.normalizedTime = std::isfinite(e.normalizedTime) ? std::clamp(e.normalizedTime, 0.0f, 1.0f) : 0.0f;
    }
    // Inserting after events of equal time keeps those in order of addition.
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

AnimatorState& AnimatorState::Motion(AnimationClip& clip) {
    motion = &clip;
    // Length and looping are copied, replacing what the state had; they do not follow the clip
    // afterwards.
    length = clip.Length();
    loop = clip.IsLooping();
    return *this;
}

AnimatorState& AnimatorState::BlendBy(std::string parameter) {
    blendTree.parameter = std::move(parameter);
    return *this;
}

AnimatorState& AnimatorState::AddBlendChild(float threshold, AnimationClip& clip) {
    // A NaN has no place in the sorted order that the search below and Weights rely on.
    if (!std::isfinite(threshold)) {
        Log::Warning("blend tree of state \"{}\": clip \"{}\" has threshold {}; using 0", name, clip.Name(),
                     threshold);
        threshold = 0;
    }
    auto& kids = blendTree.children;
    auto at = std::upper_bound(kids.begin(), kids.end(), threshold,
                               [](float t, const BlendChild& c) { return t < c.threshold; });
    kids.insert(at, BlendChild{threshold, &clip});
    return *this;
}

AnimatorState& AnimatorControllerLayer::AddState(std::string stateName, float length, bool loop) {
    // A second state of the same name is still added, but lookups by name return the first.
    if (FindState(stateName))
        Log::Warning("controller \"{}\" has two states named \"{}\" in layer \"{}\"", owner->Name(),
                     stateName, name);
    // The negated test catches a NaN length as well as zero and negative ones.
    if (!(length > 0)) {
        Log::Warning("state \"{}\" of \"{}\" has length {}; using one frame", stateName, owner->Name(),
                     length);
        length = 1.0f / 60.0f;
    }
    AnimatorState s;
    // Both hashes must be taken before the name is moved away. A state "Run" in "Base Layer" gets
    // the full path hash of "Base Layer.Run".
    s.shortNameHash = Animator::StringToHash(stateName);
    s.fullPathHash = Animator::StringToHash(name + "." + stateName);
    s.name = std::move(stateName);
    s.length = length;
    s.loop = loop;
    // The first state becomes the default unless SetDefaultState has already named one.
    if (defaultState.empty()) defaultState = s.name;
    states.push_back(std::move(s));
    ++owner->revision;
    return states.back();
}

AnimatorState& AnimatorControllerLayer::AddState(std::string stateName, AnimationClip& clip) {
    return AddState(std::move(stateName), clip.Length(), clip.IsLooping()).Motion(clip);
}

AnimatorState& AnimatorControllerLayer::AddBlendTree(std::string stateName, std::string parameter) {
    // Until a child is added the state does not count as a blend tree.
    return AddState(std::move(stateName), 1.0f, true).BlendBy(std::move(parameter));
}

AnimatorTransition& AnimatorControllerLayer::AddAnyStateTransition(std::string destination) {
    anyState.push_back({});
    anyState.back().destination = std::move(destination);
    return anyState.back();
}

const AnimatorState* AnimatorControllerLayer::FindState(std::string_view n) const {
    for (const auto& s : states)
        if (s.name == n) return &s;
    return nullptr;
}

const AnimatorState* AnimatorControllerLayer::FindState(std::int32_t hash) const {
    // Either hash matches, and a clash goes to the state added first.
    for (const auto& s : states)
        if (s.shortNameHash == hash || s.fullPathHash == hash) return &s;
    return nullptr;
}

int AnimatorControllerLayer::StateIndex(const AnimatorState* s) const {
    // The bounds test turns away null and states of other layers; for the rest the offset from the
    // first state is the index.
    if (!s || states.empty() || s < &states.front() || s > &states.back()) return -1;
    return int(s - &states.front());
}

const AnimatorState* AnimatorControllerLayer::DefaultState() const {
    // A default name that matches no state falls back to the first one added; null means the layer
    // is empty.
    if (const AnimatorState* s = FindState(defaultState)) return s;
    return states.empty() ? nullptr : &states.front();
}

AnimatorController::AnimatorController(std::string name) : Object(std::move(name)) {
    // The base layer exists from construction on, so the header's shortcuts can use layers.front()
    // without a check.
    layers.emplace_back(*this, kLayerName);
}

AnimatorController& AnimatorController::Create(std::string name) {
    return Resources::Shared().Create<AnimatorController>(std::move(name));
}

AnimatorControllerLayer& AnimatorController::AddLayer(std::string name) {
    if (LayerIndex(name) >= 0) Log::Warning("controller \"{}\" has two layers named \"{}\"", Name(), name);
    layers.emplace_back(*this, std::move(name));
    ++revision;
    return layers.back();
}

int AnimatorController::LayerIndex(std::string_view name) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].Name() == name) return int(i);
    return -1;
}

AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorParameterType type,
                                                     float defaultValue) {
    // Appending leaves earlier indices unchanged, so values stored by parameter index still line
    // up. With a repeated name, lookups find the earlier entry.
    parameters.push_back({std::move(name), type, defaultValue});
    ++revision;
    return *this;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view n) const {
    for (const auto& p : parameters)
        if (p.name == n) return &p;
    return nullptr;
}

int AnimatorController::ParameterIndex(std::string_view n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return int(i);
    return -1;
}

} // namespace engine
