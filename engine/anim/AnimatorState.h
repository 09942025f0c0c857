#pragma once
// One state of a controller layer, as a designer sets it up: its length, looping and speed,
// the pose it plays (one clip, or clips blended by a parameter), events at normalised times and
// the transitions that leave it.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/core/Ref.h"
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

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

struct BlendChild {
    float threshold = 0;
    Ref<AnimationClip> clip;
};

// Clips placed along one float (or integer) parameter; a value between two thresholds mixes
// those two clips, one beyond the ends plays the end clip. All play at the state's normalised
// time, so a walk and a run blend step for step.
struct BlendTree1D {
    std::string parameter;
    std::vector<BlendChild> children; // sorted by threshold

    // The two children that share `value` and the upper one's share (0 to 1).
    void Weights(float value, int& lower, int& upper, float& t) const;
};

struct AnimatorState {
    std::string name;
    float length = 1; // seconds at speed 1; a blend tree's follows its blend
    bool loop = false;
    float speed = 1;
    std::int32_t shortNameHash = 0;
    std::int32_t fullPathHash = 0;
    std::vector<AnimationEvent> events; // kept sorted by time
    std::vector<AnimatorTransition> transitions;
    Ref<AnimationClip> motion; // the pose it plays, when it has no blend tree
    BlendTree1D blendTree;

    AnimatorState& AddEvent(float normalizedTime, std::string function, int intParameter = 0);
    AnimatorState& AddEvent(AnimationEvent e);
    AnimatorTransition& AddTransition(std::string destination);
    // Plays `clip`, taking its length and looping.
    AnimatorState& Motion(AnimationClip& clip);
    AnimatorState& BlendBy(std::string parameter);
    AnimatorState& AddBlendChild(float threshold, AnimationClip& clip);
    bool IsBlendTree() const { return !blendTree.children.empty(); }
};

} // namespace engine
