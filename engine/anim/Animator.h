#pragma once
// Plays a controller on an object: it keeps the parameters, advances every layer's current
// state (and the one being faded to) every frame, raises the states' events once per pass,
// follows the controller's transitions, and poses the bones its clips name under this object:
// the base layer's pose, cross-faded between states, with later layers laid over the bones of
// their masks. Play switches at once; CrossFade blends.
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Avatar.h"
#include "engine/anim/Pose.h"
#include "engine/anim/PoseBinding.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <cstdint>
#include <deque>
#include <fmt/format.h>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimatorStateInfo {
    std::int32_t fullPathHash = 0;
    std::int32_t shortNameHash = 0;
    float length = 0; // seconds for one pass at the state's own speed
    // Passes played: the whole part counts loops, the fraction is the place in the pass.
    float normalizedTime = 0;
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view name) const;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
public:
    // Play and CrossFade with this offset keep a state that is already playing where it is.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    static std::int32_t StringToHash(std::string_view name);

    Ref<AnimatorController> controller;
    Ref<Avatar> avatar;
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    void SetFloat(std::string_view name, float v);
    void SetInteger(std::string_view name, int v);
    void SetBool(std::string_view name, bool v);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Layer -1 takes the first layer that has the state. Unknown states and layers are logged
    // and ignored.
    void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
    void Play(std::int32_t stateHash, int layer = -1, float normalizedTime = kKeepTime);
    // Fades over a fraction of the current state's length. A fade that interrupts another
    // starts from the pose the first had reached.
    void CrossFade(std::string_view state, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = kKeepTime);
    void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1,
                              float fixedTimeOffset = 0);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    // How far the running cross-fade has gone, 0 to 1 (0 when none runs).
    float TransitionProgress(int layer = 0) const;

    int LayerCount() const;
    int GetLayerIndex(std::string_view name) const; // -1 when there is none
    // Layers after the base start at their default weight; the base layer always weighs 1.
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Looks for the bones again (after this object's body changed). Also happens when the
    // controller or avatar changes and when the animator is enabled.
    void Rebind();

    // Named handlers run first; then components of this object that receive animation
    // events. An event nobody takes is logged once per name.
    void AddEventHandler(std::string functionName, std::function<void(const AnimationEvent&)> handler);
    void RemoveEventHandlers(std::string_view functionName);

    // Advances by `dt` seconds of its clock; the animator system calls it every frame.
    void Step(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Playing {
        int state = -1;
        float time = 0; // normalised, unbounded
    };
    struct LayerRun {
        Playing current;
        Playing next;
        bool currentFirst = true;
        bool nextFirst = true;
        float lastStepDelta = 0; // normalised time the current state moved in the last step
        float fadeDuration = 0;
        float fadeElapsed = 0;
        float weight = 1;
        std::uint64_t generation = 0; // bumped on every switch, so events stop when a handler switches
        bool fadeFromSnapshot = false;
        bool poseValid = false;
        Pose pose;     // this layer's pose in the last step
        Pose snapshot; // where an interrupted fade had got to
    };
    struct Target {
        int layer = -1;
        const AnimatorState* state = nullptr;
    };
    const AnimatorState* StateAt(int layer, int index) const;
    float StateLength(const AnimatorState& s) const;
    Target Resolve(std::string_view name, int layer, const char* op) const;
    Target Resolve(std::int32_t hash, int layer, const char* op) const;
    bool ValidLayer(int layer) const;
    // The layers a request for `layer` (-1: all) covers; logs and fails on a bad one.
    bool LayerRange(int layer, const char* op, int& first, int& last) const;
    void StartPlay(int layer, const AnimatorState& s, float normalizedTime);
    void StartFade(int layer, const AnimatorState& s, float seconds, float normalizedOffset);
    void EnsureParameters();
    float* Param(std::string_view name, AnimatorParameterType want, const char* op);
    float ParamValue(std::string_view name) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void ConsumeTriggers(const AnimatorTransition& t);
    bool TryTransitions(int layer);
    void StepLayer(int layer, float dt);
    // False when the step must stop: a handler switched the state or changed the controller.
    bool Advance(int layer, bool next, float dt);
    void Fire(const AnimationEvent& e);
    void Bind();
    bool EvaluateLayer(int layer);
    void ApplyPose();
    template <class... A>
    void WarnOnce(std::string_view kind, std::string_view name, fmt::format_string<A...> f, A&&... a);

    std::vector<float> params; // by controller parameter index
    const AnimatorController* boundController = nullptr;
    std::uint32_t boundRevision = 0;
    std::uint64_t resets = 0;    // bumped when the layers start over (a new controller)
    std::deque<LayerRun> layers; // a deque: a layer added while a handler runs keeps the others in place
    Ref<Avatar> boundAvatar;
    bool bindingDirty = true;
    PoseBinding binding;
    Pose mixed;
    Pose scratchA;
    Pose scratchB;
    struct Handler {
        std::string name;
        std::shared_ptr<std::function<void(const AnimationEvent&)>> fn;
    };
    std::vector<Handler> handlers;
    std::deque<AnimationEvent> firing; // copies of the events being raised, one per nesting depth
    size_t firingDepth = 0;
    std::vector<std::string> warned;
};

} // namespace engine
