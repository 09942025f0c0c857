/*
 * Plays an AnimatorController on an object: it keeps parameter values and a running state per
 * layer, and turns them into one bone pose. Step first matches this data to the controller and
 * binds bones if needed, then moves each layer's time, fires events, and carries on fades or looks
 * for transitions, and last mixes the layers and writes the pose. Play and CrossFade change the
 * same layer data, even from inside an event handler. The generation and reset counters let
 * Advance notice that and stop before it uses stale state.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A frame can cover many passes of a very short state; older passes' events are dropped.
constexpr int kMaxPassesPerStep = 64;
} // namespace

// FNV-1a over the bytes of the name, done unsigned so that overflow wraps by definition; only the
// result is made signed.
std::int32_t Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return std::int32_t(h);
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const std::int32_t h = Animator::StringToHash(name);
    return h == shortNameHash || h == fullPathHash;
}

// Gives the parameters and layer weights their defaults ahead of the first Step when a controller
// is already set.
void Animator::Awake() {
    EnsureParameters();
}

// Binding again on enable lets the next Step pick up changes made to the object while it was off.
void Animator::OnEnable() {
    bindingDirty = true;
    AnimatorSystem::Get().Register(*this);
}

void Animator::OnDisable() {
    // Looks the system up and accepts null, so disabling works when there is no system left to
    // leave.
    if (auto* s = Engine::Get().FindSystem<AnimatorSystem>()) s->Unregister(*this);
}

void Animator::Rebind() {
    bindingDirty = true;
}

// Logs the first time a kind and name come together and stays silent after that, so a wrong
// parameter name set on each frame gives one line.
template <class... A>
void Animator::WarnOnce(std::string_view kind, std::string_view name, fmt::format_string<A...> f, A&&... a) {
    // Keys are "<kind>:<name>"; compared in place so a repeated warning costs no allocation.
    for (const std::string& w : warned)
        if (w.size() == kind.size() + 1 + name.size() && w.starts_with(kind) && w[kind.size()] == ':' &&
            w.ends_with(name))
            return;
    warned.push_back(fmt::format("{}:{}", kind, name));
    Log::Warning(f, std::forward<A>(a)...);
}

// Matches parameters and layers to the controller. A different controller resets everything, a new
// revision of the same one keeps running states and set values, and an unchanged one returns
// early. Adding layers can move every LayerRun, so don't hold a reference to one across this call.
void Animator::EnsureParameters() {
    const AnimatorController* c = controller.Get();
    if (c != boundController) {
        boundController = c;
        boundRevision = c ? c->Revision() : 0;
        // Tells an Advance further up the call stack that its layer data is gone.
        ++resets;
        params.clear();
        layers.clear();
        bindingDirty = true; // the bones stay bound until then, so their rest pose carries over
    } else if (!c || c->Revision() == boundRevision) {
        return;
    } else {
        // States, layers or parameters were added: keep what runs, take in the new ones.
        boundRevision = c->Revision();
        bindingDirty = true;
    }
    if (!c) return;
    // Starts after the values already held, so these survive a revision; this depends on new
    // parameters being added at the end of the controller's list.
    for (size_t i = params.size(); i < c->Parameters().size(); ++i) {
        const AnimatorParameter& p = c->Parameters()[i];
        const bool boolish =
            p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger;
        params.push_back(boolish ? (p.defaultValue != 0 ? 1.0f : 0.0f) : p.defaultValue);
    }
    while (int(layers.size()) < c->LayerCount()) {
        const int l = int(layers.size());
        layers.emplace_back();
        layers.back().weight = l == 0 ? 1.0f : std::clamp(c->Layer(l).defaultWeight, 0.0f, 1.0f);
    }
}

// Between setting a new controller and the next EnsureParameters, the layers still describe the
// old one, so they count as invalid until then.
bool Animator::ValidLayer(int layer) const {
    const AnimatorController* c = controller.Get();
    return c && c == boundController && layer >= 0 && layer < int(layers.size()) && layer < c->LayerCount();
}

// An index of -1 stands for no state and gives null like any other index out of range.
const AnimatorState* Animator::StateAt(int layer, int index) const {
    if (!ValidLayer(layer)) return nullptr;
    const auto& states = controller->Layer(layer).States();
    if (index < 0 || index >= int(states.size())) return nullptr;
    return &states[size_t(index)];
}

// Seconds at speed 1. A blend tree's length follows its parameter: halfway between clips of 1.0 s
// and 0.6 s it is 0.8 s, so moving the parameter also changes how fast normalized time runs.
float Animator::StateLength(const AnimatorState& s) const {
    if (!s.IsBlendTree()) return s.length;
    const AnimatorController* c = controller.Get();
    const int p = c ? c->ParameterIndex(s.blendTree.parameter) : -1;
    const float value = p >= 0 && p < int(params.size()) ? params[size_t(p)] : 0.0f;
    int lower = 0, upper = 0;
    float t = 0;
    s.blendTree.Weights(value, lower, upper, t);
    const AnimationClip* a = s.blendTree.children[size_t(lower)].clip.Get();
    const AnimationClip* b = s.blendTree.children[size_t(upper)].clip.Get();
    // A child without a clip counts with the state's own length.
    const float la = a ? a->Length() : s.length;
    const float lb = b ? b->Length() : s.length;
    // The floor keeps blend-tree lengths usable as a divisor in Advance and the fades.
    return std::max(1e-6f, la + (lb - la) * t);
}

// Finds the stored value for a setter, or warns once and gives null. Bool and Trigger accept each
// other's setters, since both hold 0 or 1. The pointer is good until the parameter list changes.
float* Animator::Param(std::string_view name, AnimatorParameterType want, const char* op) {
    EnsureParameters();
    const AnimatorController* c = controller.Get();
    if (c) {
        const auto& ps = c->Parameters();
        for (size_t i = 0; i < ps.size() && i < params.size(); ++i) {
            if (ps[i].name != name) continue;
            const bool boolish = [](AnimatorParameterType t) {
                return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
            }(ps[i].type);
            const bool wantBoolish =
                want == AnimatorParameterType::Bool || want == AnimatorParameterType::Trigger;
            if (ps[i].type == want || (boolish && wantBoolish)) return &params[i];
            // The first parameter of that name decides, so one of the wrong kind ends the search
            // and leads to the warning.
            break;
        }
    }
    WarnOnce(op, name, "animator on \"{}\": {} \"{}\" has no parameter of that name and kind",
             GetGameObject().Name(), op, name);
    return nullptr;
}

// Being const, it can't take in a new controller, so it falls back to that controller's default
// value. Unknown names read as 0 without a warning.
float Animator::ParamValue(std::string_view name) const {
    const AnimatorController* c = controller.Get();
    if (!c) return 0;
    const auto& ps = c->Parameters();
    for (size_t i = 0; i < ps.size(); ++i)
        if (ps[i].name == name)
            return c == boundController && i < params.size() ? params[i] : ps[i].defaultValue;
    return 0;
}

void Animator::SetFloat(std::string_view n, float v) {
    if (float* p = Param(n, AnimatorParameterType::Float, "SetFloat")) *p = v;
}
// All kinds share one float array, so whole numbers are exact up to 16777216 in size.
void Animator::SetInteger(std::string_view n, int v) {
    if (float* p = Param(n, AnimatorParameterType::Int, "SetInteger")) *p = float(v);
}
void Animator::SetBool(std::string_view n, bool v) {
    if (float* p = Param(n, AnimatorParameterType::Bool, "SetBool")) *p = v ? 1.0f : 0.0f;
}
// Stays set until a transition that tests it is taken or ResetTrigger clears it.
void Animator::SetTrigger(std::string_view n) {
    if (float* p = Param(n, AnimatorParameterType::Trigger, "SetTrigger")) *p = 1.0f;
}
void Animator::ResetTrigger(std::string_view n) {
    if (float* p = Param(n, AnimatorParameterType::Trigger, "ResetTrigger")) *p = 0.0f;
}
float Animator::GetFloat(std::string_view n) const {
    return ParamValue(n);
}
int Animator::GetInteger(std::string_view n) const {
    return int(std::lround(ParamValue(n)));
}
bool Animator::GetBool(std::string_view n) const {
    return ParamValue(n) != 0;
}
bool Animator::HasParameter(std::string_view n) const {
    const AnimatorController* c = controller.Get();
    return c && c->FindParameter(n);
}

int Animator::LayerCount() const {
    const AnimatorController* c = controller.Get();
    return c ? c->LayerCount() : 0;
}

int Animator::GetLayerIndex(std::string_view name) const {
    const AnimatorController* c = controller.Get();
    return c ? c->LayerIndex(name) : -1;
}

// Before the layers are set up this reports the controller's default weight; a layer that does not
// exist reports 0.
float Animator::GetLayerWeight(int layer) const {
    if (layer == 0) return 1;
    if (ValidLayer(layer)) return layers[size_t(layer)].weight;
    const AnimatorController* c = controller.Get();
    return c && layer > 0 && layer < c->LayerCount() ? c->Layer(layer).defaultWeight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    EnsureParameters();
    if (layer == 0) return; // the base layer always counts fully
    if (!ValidLayer(layer)) {
        WarnOnce("layer", std::to_string(layer),
                 "animator on \"{}\": SetLayerWeight on layer {}, which does not exist",
                 GetGameObject().Name(), layer);
        return;
    }
    // Infinity and NaN both become 0; infinity is not clamped to 1.
    layers[size_t(layer)].weight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
}

// Layer -1 means every layer, so with three layers the range is 0 to 2. A missing controller fails
// silently, while a bad number is logged.
bool Animator::LayerRange(int layer, const char* op, int& first, int& last) const {
    const AnimatorController* c = controller.Get();
    if (!c) return false;
    if (layer < -1 || layer >= c->LayerCount()) {
        Log::Warning("animator on \"{}\": {} on layer {}; the controller has {} layers",
                     GetGameObject().Name(), op, layer, c->LayerCount());
        return false;
    }
    first = layer < 0 ? 0 : layer;
    last = layer < 0 ? c->LayerCount() - 1 : layer;
    return true;
}

Animator::Target Animator::Resolve(std::string_view name, int layer, const char* op) const {
    int first = 0, last = -1;
    if (!LayerRange(layer, op, first, last)) return {};
    // The lowest layer that knows the name wins when the range covers several.
    for (int l = first; l <= last; ++l) {
        const AnimatorControllerLayer& L = controller->Layer(l);
        const AnimatorState* s = L.FindState(name);
        // A full path names its layer: "<layer>.<state>".
        if (!s && name.size() > L.Name().size() && name.substr(0, L.Name().size()) == L.Name() &&
            name[L.Name().size()] == '.')
            s = L.FindState(name.substr(L.Name().size() + 1));
        if (s) return {l, s};
    }
    Log::Warning("animator on \"{}\": {} \"{}\": no such state", GetGameObject().Name(), op, name);
    return {};
}

// A hash can't be split into layer and state, so matching is left wholly to the layer's FindState.
Animator::Target Animator::Resolve(std::int32_t hash, int layer, const char* op) const {
    int first = 0, last = -1;
    if (!LayerRange(layer, op, first, last)) return {};
    for (int l = first; l <= last; ++l)
        if (const AnimatorState* s = controller->Layer(l).FindState(hash)) return {l, s};
    Log::Warning("animator on \"{}\": {} state hash {}: no such state", GetGameObject().Name(), op, hash);
    return {};
}

void Animator::StartPlay(int layer, const AnimatorState& s, float normalizedTime) {
    LayerRun& L = layers[size_t(layer)];
    // Layers remember a state by index, and StateAt turns it back into a pointer when needed.
    const int idx = controller->Layer(layer).StateIndex(&s);
    // Asking again for the state that already plays changes nothing, so Play may be called on each
    // frame. During a fade, or for another state, it starts from 0.
    if (normalizedTime == kKeepTime) {
        if (L.current.state == idx && L.next.state < 0) return;
        normalizedTime = 0;
    }
    L.current = {idx, std::isfinite(normalizedTime) ? normalizedTime : 0.0f};
    L.next = {};
    // Makes events placed exactly at the start time fire on the first step.
    L.currentFirst = true;
    L.fadeDuration = L.fadeElapsed = 0;
    L.fadeFromSnapshot = false;
    // Lets an Advance that is firing events on this layer see that its state was replaced.
    ++L.generation;
}

void Animator::StartFade(int layer, const AnimatorState& s, float seconds, float normalizedOffset) {
    LayerRun& L = layers[size_t(layer)];
    if (normalizedOffset == kKeepTime || !std::isfinite(normalizedOffset)) normalizedOffset = 0;
    // With no time to fade over, or nothing to fade from, the state starts at once. The negated
    // test catches a NaN duration too.
    if (!(seconds > 0) || L.current.state < 0) {
        StartPlay(layer, s, normalizedOffset);
        return;
    }
    // A fade that interrupts another starts from the last mixed pose, frozen here. Fading from the
    // current state instead would make the bones jump back to it.
    if (L.next.state >= 0 && L.poseValid && L.snapshot.size() == L.pose.size()) {
        L.snapshot = L.pose;
        L.fadeFromSnapshot = true;
    }
    L.next = {controller->Layer(layer).StateIndex(&s), normalizedOffset};
    L.nextFirst = true;
    L.fadeDuration = seconds;
    L.fadeElapsed = 0;
    ++L.generation;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    EnsureParameters();
    // EnsureParameters has to run first, because StartPlay indexes the layers it creates.
    if (const Target t = Resolve(state, layer, "Play"); t.state) StartPlay(t.layer, *t.state, normalizedTime);
}

void Animator::Play(std::int32_t hash, int layer, float normalizedTime) {
    EnsureParameters();
    if (const Target t = Resolve(hash, layer, "Play"); t.state) StartPlay(t.layer, *t.state, normalizedTime);
}

// The duration is a fraction of the current state's playing time: 0.25 of a 2 s state at speed 2
// gives a fade of 0.25 s. With no current state it comes to 0 and the new state starts at once.
void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer, float offset) {
    EnsureParameters();
    const Target t = Resolve(state, layer, "CrossFade");
    if (!t.state) return;
    const AnimatorState* from = StateAt(t.layer, layers[size_t(t.layer)].current.state);
    const float seconds =
        from ? normalizedDuration * StateLength(*from) / std::max(1e-6f, std::abs(from->speed)) : 0.0f;
    StartFade(t.layer, *t.state, seconds, offset);
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer, float fixedOffset) {
    EnsureParameters();
    const Target t = Resolve(state, layer, "CrossFadeInFixedTime");
    if (!t.state) return;
    // Turns seconds into normalized time: 0.5 s into a 2 s state is 0.25.
    StartFade(t.layer, *t.state, seconds,
              std::isfinite(fixedOffset) ? fixedOffset / StateLength(*t.state) : 0.0f);
}

// Before the layer has started, this describes the default state at time 0. On looping states
// normalizedTime keeps counting, so 2.25 is a quarter into the third pass.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    const AnimatorState* s =
        ValidLayer(layer) ? StateAt(layer, layers[size_t(layer)].current.state) : nullptr;
    if (!s) {
        const AnimatorController* c = controller.Get();
        if (c && layer >= 0 && layer < c->LayerCount()) s = c->Layer(layer).DefaultState();
        if (!s) return info;
        info.normalizedTime = 0;
    } else {
        info.normalizedTime = layers[size_t(layer)].current.time;
    }
    info.fullPathHash = s->fullPathHash;
    info.shortNameHash = s->shortNameHash;
    // Speed is counted in: a 2 s state at speed 2 reports 1 s. The floor avoids dividing by zero
    // for a stopped state.
    info.length = StateLength(*s) / std::max(1e-6f, std::abs(s->speed));
    info.speed = s->speed;
    info.loop = s->loop;
    return info;
}

// Outside a fade the info keeps its default values.
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!ValidLayer(layer)) return info;
    const LayerRun& L = layers[size_t(layer)];
    const AnimatorState* s = StateAt(layer, L.next.state);
    if (!s) return info;
    info.fullPathHash = s->fullPathHash;
    info.shortNameHash = s->shortNameHash;
    info.length = StateLength(*s) / std::max(1e-6f, std::abs(s->speed));
    info.normalizedTime = L.next.time;
    info.speed = s->speed;
    info.loop = s->loop;
    return info;
}

bool Animator::IsInTransition(int layer) const {
    return ValidLayer(layer) && layers[size_t(layer)].next.state >= 0;
}

float Animator::TransitionProgress(int layer) const {
    if (!ValidLayer(layer)) return 0;
    const LayerRun& L = layers[size_t(layer)];
    return L.next.state >= 0 && L.fadeDuration > 0 ? std::clamp(L.fadeElapsed / L.fadeDuration, 0.0f, 1.0f)
                                                   : 0.0f;
}

void Animator::AddEventHandler(std::string functionName, std::function<void(const AnimationEvent&)> handler) {
    handlers.push_back({std::move(functionName),
                        std::make_shared<std::function<void(const AnimationEvent&)>>(std::move(handler))});
}

void Animator::RemoveEventHandlers(std::string_view functionName) {
    std::erase_if(handlers, [&](const Handler& h) { return h.name == functionName; });
}

// Calls matching handlers first, then the receivers among the object's components. Both loops go
// by index and read the size again each time, because a callback may change the lists.
void Animator::Fire(const AnimationEvent& e) {
    bool handled = false;
    for (size_t i = 0; i < handlers.size(); ++i) {
        if (handlers[i].name != e.functionName || !handlers[i].fn || !*handlers[i].fn) continue;
        // Held while it runs: the handler may add or remove handlers.
        const auto fn = handlers[i].fn;
        (*fn)(e);
        handled = true;
    }
    GameObject& g = GetGameObject();
    for (size_t i = 0; i < g.Components().size(); ++i) {
        Component* c = g.Components()[i].get();
        auto* r = dynamic_cast<IAnimationEventReceiver*>(c);
        // Disabled components don't hear events and don't count as having handled one.
        if (!r || !c->IsActiveAndEnabled()) continue;
        r->OnAnimationEvent(e);
        handled = true;
    }
    if (handled) return;
    WarnOnce("event", e.functionName, "animation event \"{}\" on \"{}\" has no receiver", e.functionName,
             g.Name());
}

// Moves one state's time and fires the events it passes. Returns false when a handler changed the
// layer or controller, and the caller must then drop the rest of that layer's step.
bool Animator::Advance(int layer, bool nextState, float dt) {
    LayerRun& L = layers[size_t(layer)];
    Playing& p = nextState ? L.next : L.current;
    bool& firstStep = nextState ? L.nextFirst : L.currentFirst;
    const AnimatorState* s = StateAt(layer, p.state);
    if (!s) return true;
    const float prev = p.time;
    // Normalized time: 0.1 s at speed 1 in a 0.5 s state adds 0.2. It isn't wrapped or capped, so
    // looping passes can be counted.
    p.time += dt * s->speed / StateLength(*s);
    const bool first = std::exchange(firstStep, false);
    // Paused or backward play fires nothing, but a first step of zero length still fires events at
    // the start time.
    if (p.time <= prev && !first) return true;
    // Noted before any handler runs, to be compared after each one.
    const std::uint64_t gen = L.generation;
    const std::uint64_t reset = resets;
    const std::uint32_t revision = boundRevision;
    const AnimatorController* c = boundController;
    const float now = p.time;
    // From 0.9 to 1.2 the passes are 0 and 1, so an event at 0.1 is tested at 0.1 and 1.1 and
    // fires once, at 1.1.
    const int firstPass =
        s->loop ? std::max(int(std::floor(prev)), int(std::floor(now)) - kMaxPassesPerStep) : 0;
    // A state that doesn't loop has a single pass, so its events don't repeat as time runs on
    // beyond 1.
    const int lastPass = s->loop ? int(std::floor(now)) : 0;
    for (int k = firstPass; k <= lastPass; ++k) {
        for (size_t i = 0; i < s->events.size(); ++i) {
            const float at = float(k) + s->events[i].normalizedTime;
            // After the first step the start is excluded, since the step before already fired an
            // event at exactly that time.
            const bool after = first ? at >= prev : at > prev;
            if (!after || at > now) continue;
            // The handler may switch states or change the controller, so the event is copied,
            // into storage kept between frames.
            if (firingDepth >= firing.size()) firing.emplace_back();
            AnimationEvent& e = firing[firingDepth];
            e = s->events[i];
            // If a handler makes this animator fire again, the inner event takes the next slot and
            // this one stays intact.
            ++firingDepth;
            Fire(e);
            --firingDepth;
            // Has to come before the layer is indexed below, and before the next read of the
            // state's events, as both may have been replaced. The revision is read only once the
            // controller is known to be the same.
            if (resets != reset || controller.Get() != c || c->Revision() != revision) return false;
            if (layers[size_t(layer)].generation != gen) return false;
        }
    }
    return true;
}

// All conditions must hold, and an empty list does. A condition on an unknown parameter blocks the
// transition.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    const AnimatorController* c = controller.Get();
    for (const auto& cond : t.conditions) {
        const int i = c->ParameterIndex(cond.parameter);
        if (i < 0 || i >= int(params.size())) return false;
        const float v = params[size_t(i)];
        bool ok = false;
        switch (cond.mode) {
        case AnimatorConditionMode::If:
            ok = v != 0;
            break;
        case AnimatorConditionMode::IfNot:
            ok = v == 0;
            break;
        case AnimatorConditionMode::Greater:
            ok = v > cond.threshold;
            break;
        case AnimatorConditionMode::Less:
            ok = v < cond.threshold;
            break;
        case AnimatorConditionMode::Equals:
            // An exact comparison, which suits whole numbers stored as floats.
            ok = v == cond.threshold;
            break;
        case AnimatorConditionMode::NotEqual:
            ok = v != cond.threshold;
            break;
        }
        if (!ok) return false;
    }
    return true;
}

// Clears just the triggers this transition tested; bools and triggers of other transitions keep
// their values.
void Animator::ConsumeTriggers(const AnimatorTransition& t) {
    const AnimatorController* c = controller.Get();
    for (const auto& cond : t.conditions) {
        const int i = c->ParameterIndex(cond.parameter);
        if (i >= 0 && i < int(params.size()) &&
            c->Parameters()[size_t(i)].type == AnimatorParameterType::Trigger)
            params[size_t(i)] = 0;
    }
}

// Tries any-state transitions before the state's own, each in list order, and starts the first
// that fits.
bool Animator::TryTransitions(int layer) {
    const AnimatorController* c = controller.Get();
    const AnimatorState* s = StateAt(layer, layers[size_t(layer)].current.state);
    if (!c || !s) return false;
    const AnimatorControllerLayer& L = c->Layer(layer);
    const LayerRun& run = layers[size_t(layer)];
    auto exitReached = [&](const AnimatorTransition& t) {
        // Without an exit time at least one condition is needed, or the transition would fire at
        // once.
        if (!t.hasExitTime) return !t.conditions.empty();
        if (!s->loop) return run.current.time >= t.exitTime;
        // Looping states offer the exit once per pass, when the pass crosses it.
        const float pass = std::floor(run.current.time - t.exitTime);
        // With exit time 0.75 and steps of 0.1, time 2.80 is 0.05 past the crossing and qualifies,
        // while 2.90 is 0.15 past and waits for the next pass.
        return pass >= 0 && run.current.time - t.exitTime - pass < run.lastStepDelta + 1e-6f;
    };
    auto tryOne = [&](const AnimatorTransition& t, bool anyState) {
        const AnimatorState* dest = L.FindState(t.destination);
        // An any-state transition must not restart the state already playing.
        if (!dest || (anyState && dest == s)) return false;
        if (!exitReached(t) || !ConditionsHold(t)) return false;
        // Triggers are spent after every check has passed, so a refused transition leaves them
        // set.
        ConsumeTriggers(t);
        // A duration that isn't fixed is a fraction of the state being left: 0.25 of 2 s is 0.5 s.
        const float seconds = t.fixedDuration ? t.duration : t.duration * StateLength(*s);
        StartFade(layer, *dest, seconds, 0);
        return true;
    };
    for (const auto& t : L.AnyStateTransitions())
        if (tryOne(t, true)) return true;
    for (const auto& t : s->transitions)
        if (tryOne(t, false)) return true;
    return false;
}

void Animator::StepLayer(int layer, float dt) {
    const AnimatorController* c = controller.Get();
    // A layer enters its default state on its first step, unless Play has chosen one before.
    if (layers[size_t(layer)].current.state < 0) {
        const AnimatorState* d = c->Layer(layer).DefaultState();
        if (!d) return;
        StartPlay(layer, *d, 0);
    }
    {
        // The step size is stored before Advance because TryTransitions needs it later. The block
        // ends this reference, since a handler run by Advance may move the layers.
        LayerRun& L = layers[size_t(layer)];
        const AnimatorState* s = StateAt(layer, L.current.state);
        L.lastStepDelta = s ? std::abs(dt * s->speed / StateLength(*s)) : 0;
    }
    if (!Advance(layer, false, dt)) return;
    LayerRun& L = layers[size_t(layer)];
    if (L.next.state >= 0) {
        if (!Advance(layer, true, dt)) return;
        LayerRun& M = layers[size_t(layer)];
        // Counts the size of the step, so fades finish during backward play as well.
        M.fadeElapsed += std::abs(dt);
        if (M.fadeElapsed >= M.fadeDuration) {
            // The target takes over with the time it reached during the fade, so its motion runs
            // on without a jump.
            M.current = M.next;
            // It had its first step while fading in; setting this again could fire its start
            // events twice.
            M.currentFirst = false;
            M.next = {};
            M.fadeDuration = M.fadeElapsed = 0;
            M.fadeFromSnapshot = false;
        }
        // No transition is tried during a fade, nor in the step that completes it.
        return;
    }
    TryTransitions(layer);
}

void Animator::Bind() {
    bindingDirty = false;
    boundAvatar = avatar;
    const AnimatorController* c = controller.Get();
    if (!c) {
        binding.Clear();
        return;
    }
    // Binding messages go through WarnOnce, so binding again doesn't repeat them.
    binding.Bind(*c, GetGameObject(),
                 [this](std::string_view kind, std::string_view name, const std::string& message) {
                     WarnOnce(kind, name, "{}", message);
                 });
    const size_t n = size_t(binding.BoneCount());
    for (LayerRun& L : layers) {
        L.pose.assign(n, BonePose{});
        L.snapshot.assign(n, BonePose{});
        // Old poses may not fit the new bones, so they are dropped; a fade that began from a
        // snapshot goes on from the current state instead.
        L.poseValid = false;
        L.fadeFromSnapshot = false;
    }
    mixed.assign(n, BonePose{});
    scratchA.assign(n, BonePose{});
    scratchB.assign(n, BonePose{});
}

// Builds the layer's pose and returns false when a state can't be sampled with the present
// binding. The pose counts as invalid until the end, so an early return can't leave a half-made
// one in use.
bool Animator::EvaluateLayer(int layer) {
    LayerRun& L = layers[size_t(layer)];
    L.poseValid = false;
    const AnimatorState* cur = StateAt(layer, L.current.state);
    if (!cur) {
        ClearPose(L.pose);
        L.poseValid = true;
        return true;
    }
    if (L.fadeFromSnapshot && L.next.state >= 0)
        L.pose = L.snapshot;
    else if (!binding.SampleState(layer, L.current.state, *cur, L.current.time, params, L.pose, scratchB))
        return false;
    if (const AnimatorState* nxt = StateAt(layer, L.next.state)) {
        if (!binding.SampleState(layer, L.next.state, *nxt, L.next.time, params, scratchA, scratchB))
            return false;
        // Progress 0 keeps the source pose and 1 gives the target's.
        BlendPose(L.pose, scratchA, TransitionProgress(layer));
    }
    L.poseValid = true;
    return true;
}

void Animator::ApplyPose() {
    // A handler may have asked for a new binding during this step; the bones then keep their pose
    // until the next one.
    if (bindingDirty || binding.Empty()) return;
    for (int l = 0; l < int(layers.size()); ++l) {
        if (l > 0 && !(layers[size_t(l)].weight > 0)) {
            // A layer without weight is not sampled, and the flag keeps its old pose out of the
            // mix and out of snapshots.
            layers[size_t(l)].poseValid = false;
            continue;
        }
        if (!EvaluateLayer(l)) {
            // A state's clips changed since binding: bind again next step.
            bindingDirty = true;
            return;
        }
    }
    // The base layer goes in first and the others are laid over it in rising order, so a higher
    // layer has the last word.
    mixed = layers.front().pose;
    binding.FillRest(mixed);
    for (int l = 1; l < int(layers.size()); ++l)
        if (layers[size_t(l)].poseValid)
            binding.Override(mixed, layers[size_t(l)].pose, l, layers[size_t(l)].weight);
    binding.Write(mixed);
}

void Animator::Step(float dt) {
    EnsureParameters();
    const AnimatorController* c = controller.Get();
    if (!c) return;
    if (bindingDirty || boundAvatar.Get() != avatar.Get()) Bind();
    // Speed scales fades as well as states. At 0 both stand still, though transitions are still
    // tested.
    dt *= speed;
    for (int l = 0; l < int(layers.size()); ++l) {
        StepLayer(l, dt);
        // The remaining layers belong to the old controller, so the step ends without writing a
        // pose.
        if (controller.Get() != c || boundController != c) return; // a handler changed the controller
    }
    ApplyPose();
}

} // namespace engine
