#pragma once
// What an animator plays, as a designer sets it up: parameters shared by every layer, and
// layers of states with transitions between them driven by the parameters and by the end of a
// state. The base layer poses the whole body; each later layer overrides the bones of its mask
// by its weight. Shared by every animator that uses it.
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AvatarMask.h"
#include "engine/core/Object.h"
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimatorController;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0; // bools and triggers: non-zero is set
};

class AnimatorControllerLayer {
public:
    AnimatorControllerLayer(AnimatorController& owner, std::string name)
        : owner(&owner), name(std::move(name)) {}

    const std::string& Name() const { return name; }
    AvatarMask mask;         // empty: every bone
    float defaultWeight = 1; // the base layer always counts fully

    AnimatorState& AddState(std::string name, float length, bool loop = false);
    // A state that plays `clip`, with its length and looping.
    AnimatorState& AddState(std::string name, AnimationClip& clip);
    // A looping state that blends clips by `parameter`; add them with AddBlendChild.
    AnimatorState& AddBlendTree(std::string name, std::string parameter);
    // Transitions that may start from whichever state of this layer is playing.
    AnimatorTransition& AddAnyStateTransition(std::string destination);
    void SetDefaultState(std::string state) { defaultState = std::move(state); }

    const AnimatorState* FindState(std::string_view name) const;
    // By short name hash or full path hash ("<layer>.<state>").
    const AnimatorState* FindState(std::int32_t hash) const;
    int StateIndex(const AnimatorState* s) const;
    const AnimatorState* DefaultState() const;
    const std::vector<AnimatorState>& States() const { return states; }
    const std::vector<AnimatorTransition>& AnyStateTransitions() const { return anyState; }

private:
    AnimatorController* owner;
    std::string name;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;
    std::string defaultState;
};

class AnimatorController : public Object {
public:
    explicit AnimatorController(std::string name);
    static AnimatorController& Create(std::string name);

    // The first layer; full path hashes of its states are of "Base Layer.<state>".
    static constexpr const char* kLayerName = "Base Layer";

    // Added layers are drawn over the base layer in order of addition.
    AnimatorControllerLayer& AddLayer(std::string name);
    int LayerCount() const { return int(layers.size()); }
    AnimatorControllerLayer& Layer(int index) { return layers[size_t(index)]; }
    const AnimatorControllerLayer& Layer(int index) const { return layers[size_t(index)]; }
    int LayerIndex(std::string_view name) const;

    AnimatorController& AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
    const AnimatorParameter* FindParameter(std::string_view name) const;
    int ParameterIndex(std::string_view name) const;
    const std::vector<AnimatorParameter>& Parameters() const { return parameters; }

    // The base layer's states and transitions.
    AnimatorState& AddState(std::string name, float length, bool loop = false) {
        return layers.front().AddState(std::move(name), length, loop);
    }
    AnimatorState& AddState(std::string name, AnimationClip& clip) {
        return layers.front().AddState(std::move(name), clip);
    }
    AnimatorState& AddBlendTree(std::string name, std::string parameter) {
        return layers.front().AddBlendTree(std::move(name), std::move(parameter));
    }
    AnimatorTransition& AddAnyStateTransition(std::string destination) {
        return layers.front().AddAnyStateTransition(std::move(destination));
    }
    void SetDefaultState(std::string name) { layers.front().SetDefaultState(std::move(name)); }
    const AnimatorState* FindState(std::string_view name) const { return layers.front().FindState(name); }
    const AnimatorState* FindState(std::int32_t hash) const { return layers.front().FindState(hash); }
    int StateIndex(const AnimatorState* s) const { return layers.front().StateIndex(s); }
    const AnimatorState* DefaultState() const { return layers.front().DefaultState(); }
    const std::vector<AnimatorState>& States() const { return layers.front().States(); }
    const std::vector<AnimatorTransition>& AnyStateTransitions() const {
        return layers.front().AnyStateTransitions();
    }

    // Bumped when states, layers or parameters are added, so animators bound to this
    // controller know to look again.
    std::uint32_t Revision() const { return revision; }

private:
    friend class AnimatorControllerLayer;
    std::deque<AnimatorControllerLayer> layers; // a deque: layers handed out stay put
    std::vector<AnimatorParameter> parameters;
    std::uint32_t revision = 0;
};

} // namespace engine
