#pragma once
// Plays the states of a controller on an object: it keeps the parameters, advances the
// current state (and the one being faded to) every frame, raises the states' events once per
// pass, and follows the controller's transitions. Play switches at once; CrossFade blends.
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Avatar.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <cstdint>
#include <functional>
#include <limits>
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

    // Unknown states are logged and ignored. Layer arguments other than 0 and -1 are logged.
    void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
    void Play(std::int32_t stateHash, int layer = -1, float normalizedTime = kKeepTime);
    // Fades over a fraction of the current state's length.
    void CrossFade(std::string_view state, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = kKeepTime);
    void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1,
                              float fixedTimeOffset = 0);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    // How far the running cross-fade has gone, 0 to 1 (0 when none runs).
    float TransitionProgress() const;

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
    const AnimatorState* StateAt(int index) const;
    const AnimatorState* Resolve(std::string_view name, int layer, const char* op) const;
    const AnimatorState* Resolve(std::int32_t hash, int layer, const char* op) const;
    void StartPlay(const AnimatorState& s, float normalizedTime);
    void StartFade(const AnimatorState& s, float seconds, float normalizedOffset);
    void EnsureParameters();
    float* Param(std::string_view name, AnimatorParameterType want, const char* op);
    float ParamValue(std::string_view name) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void ConsumeTriggers(const AnimatorTransition& t);
    bool TryTransitions();
    void Advance(Playing& p, float dt, bool& firstStep);
    void Fire(const AnimationEvent& e);

    std::vector<float> params; // by controller parameter index
    const AnimatorController* boundController = nullptr;
    Playing current;
    Playing next;
    bool currentFirst = true;
    bool nextFirst = true;
    float lastStepDelta = 0; // normalised time the current state moved in the last step
    float fadeDuration = 0;
    float fadeElapsed = 0;
    std::uint64_t generation = 0; // bumped on every switch, so events stop when a handler switches
    struct Handler {
        std::string name;
        std::function<void(const AnimationEvent&)> fn;
    };
    std::vector<Handler> handlers;
    std::vector<std::string> warned;
};

} // namespace engine
