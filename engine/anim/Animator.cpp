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

void Animator::Awake() {
    EnsureParameters();
}

void Animator::OnEnable() {
    AnimatorSystem::Get().Register(*this);
}

void Animator::OnDisable() {
    if (auto* s = Engine::Get().FindSystem<AnimatorSystem>()) s->Unregister(*this);
}

void Animator::EnsureParameters() {
    const AnimatorController* c = controller.Get();
    if (c == boundController) return;
    boundController = c;
    params.clear();
    current = {};
    next = {};
    if (!c) return;
    for (const auto& p : c->Parameters())
        params.push_back(p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger
                             ? (p.defaultValue != 0 ? 1.0f : 0.0f)
                             : p.defaultValue);
}

const AnimatorState* Animator::StateAt(int index) const {
    const AnimatorController* c = controller.Get();
    if (!c || index < 0 || index >= int(c->States().size())) return nullptr;
    return &c->States()[size_t(index)];
}

float* Animator::Param(std::string_view name, AnimatorParameterType want, const char* op) {
    EnsureParameters();
    const AnimatorController* c = controller.Get();
    if (c) {
        const auto& ps = c->Parameters();
        for (size_t i = 0; i < ps.size(); ++i) {
            if (ps[i].name != name) continue;
            const bool boolish = [](AnimatorParameterType t) {
                return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
            }(ps[i].type);
            const bool wantBoolish =
                want == AnimatorParameterType::Bool || want == AnimatorParameterType::Trigger;
            if (ps[i].type == want || (boolish && wantBoolish)) return &params[i];
            break;
        }
    }
    const std::string key = std::string(op) + ":" + std::string(name);
    if (std::find(warned.begin(), warned.end(), key) == warned.end()) {
        warned.push_back(key);
        Log::Warning("animator on \"{}\": {} \"{}\" has no parameter of that name and kind",
                     GetGameObject().Name(), op, name);
    }
    return nullptr;
}

float Animator::ParamValue(std::string_view name) const {
    const AnimatorController* c = controller.Get();
    if (!c) return 0;
    const auto& ps = c->Parameters();
    for (size_t i = 0; i < ps.size(); ++i)
        if (ps[i].name == name) return c == boundController ? params[i] : ps[i].defaultValue;
    return 0;
}

void Animator::SetFloat(std::string_view n, float v) {
    if (float* p = Param(n, AnimatorParameterType::Float, "SetFloat")) *p = v;
}
void Animator::SetInteger(std::string_view n, int v) {
    if (float* p = Param(n, AnimatorParameterType::Int, "SetInteger")) *p = float(v);
}
void Animator::SetBool(std::string_view n, bool v) {
    if (float* p = Param(n, AnimatorParameterType::Bool, "SetBool")) *p = v ? 1.0f : 0.0f;
}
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

const AnimatorState* Animator::Resolve(std::string_view name, int layer, const char* op) const {
    const AnimatorController* c = controller.Get();
    if (layer > 0)
        Log::Warning("animator on \"{}\": {} on layer {}; only layer 0 exists", GetGameObject().Name(), op,
                     layer);
    const AnimatorState* s = c ? c->FindState(name) : nullptr;
    if (!s) {
        // A full path names the layer first.
        const std::string prefix = std::string(AnimatorController::kLayerName) + ".";
        if (c && name.substr(0, prefix.size()) == prefix) s = c->FindState(name.substr(prefix.size()));
    }
    if (!s) Log::Warning("animator on \"{}\": {} \"{}\": no such state", GetGameObject().Name(), op, name);
    return s;
}

const AnimatorState* Animator::Resolve(std::int32_t hash, int layer, const char* op) const {
    const AnimatorController* c = controller.Get();
    if (layer > 0)
        Log::Warning("animator on \"{}\": {} on layer {}; only layer 0 exists", GetGameObject().Name(), op,
                     layer);
    const AnimatorState* s = c ? c->FindState(hash) : nullptr;
    if (!s)
        Log::Warning("animator on \"{}\": {} state hash {}: no such state", GetGameObject().Name(), op, hash);
    return s;
}

void Animator::StartPlay(const AnimatorState& s, float normalizedTime) {
    const int idx = controller->StateIndex(&s);
    if (normalizedTime == kKeepTime) {
        if (current.state == idx && next.state < 0) return;
        normalizedTime = 0;
    }
    current = {idx, std::isfinite(normalizedTime) ? normalizedTime : 0.0f};
    next = {};
    currentFirst = true;
    fadeDuration = fadeElapsed = 0;
    ++generation;
}

void Animator::StartFade(const AnimatorState& s, float seconds, float normalizedOffset) {
    if (normalizedOffset == kKeepTime || !std::isfinite(normalizedOffset)) normalizedOffset = 0;
    if (!(seconds > 0) || current.state < 0) {
        StartPlay(s, normalizedOffset);
        return;
    }
    next = {controller->StateIndex(&s), normalizedOffset};
    nextFirst = true;
    fadeDuration = seconds;
    fadeElapsed = 0;
    ++generation;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    EnsureParameters();
    if (const AnimatorState* s = Resolve(state, layer, "Play")) StartPlay(*s, normalizedTime);
}

void Animator::Play(std::int32_t hash, int layer, float normalizedTime) {
    EnsureParameters();
    if (const AnimatorState* s = Resolve(hash, layer, "Play")) StartPlay(*s, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer, float offset) {
    EnsureParameters();
    const AnimatorState* s = Resolve(state, layer, "CrossFade");
    if (!s) return;
    const AnimatorState* from = StateAt(current.state);
    const float seconds =
        from ? normalizedDuration * from->length / std::max(1e-6f, std::abs(from->speed)) : 0.0f;
    StartFade(*s, seconds, offset);
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer, float fixedOffset) {
    EnsureParameters();
    const AnimatorState* s = Resolve(state, layer, "CrossFadeInFixedTime");
    if (!s) return;
    StartFade(*s, seconds, std::isfinite(fixedOffset) ? fixedOffset / s->length : 0.0f);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    const AnimatorState* s = StateAt(current.state);
    if (!s) {
        if (const AnimatorController* c = controller.Get()) s = c->DefaultState();
        if (!s) return info;
        info.normalizedTime = 0;
    } else {
        info.normalizedTime = current.time;
    }
    info.fullPathHash = s->fullPathHash;
    info.shortNameHash = s->shortNameHash;
    info.length = s->length / std::max(1e-6f, std::abs(s->speed));
    info.speed = s->speed;
    info.loop = s->loop;
    return info;
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    const AnimatorState* s = StateAt(next.state);
    if (!s) return info;
    info.fullPathHash = s->fullPathHash;
    info.shortNameHash = s->shortNameHash;
    info.length = s->length / std::max(1e-6f, std::abs(s->speed));
    info.normalizedTime = next.time;
    info.speed = s->speed;
    info.loop = s->loop;
    return info;
}

bool Animator::IsInTransition(int) const {
    return next.state >= 0;
}

float Animator::TransitionProgress() const {
    return next.state >= 0 && fadeDuration > 0 ? std::clamp(fadeElapsed / fadeDuration, 0.0f, 1.0f) : 0.0f;
}

void Animator::AddEventHandler(std::string functionName, std::function<void(const AnimationEvent&)> handler) {
    handlers.push_back({std::move(functionName), std::move(handler)});
}

void Animator::RemoveEventHandlers(std::string_view functionName) {
    std::erase_if(handlers, [&](const Handler& h) { return h.name == functionName; });
}

void Animator::Fire(const AnimationEvent& e) {
    bool handled = false;
    for (size_t i = 0; i < handlers.size(); ++i) {
        if (handlers[i].name != e.functionName || !handlers[i].fn) continue;
        // A copy: the handler may add or remove handlers while it runs.
        auto fn = handlers[i].fn;
        fn(e);
        handled = true;
    }
    GameObject& g = GetGameObject();
    for (size_t i = 0; i < g.Components().size(); ++i) {
        Component* c = g.Components()[i].get();
        auto* r = dynamic_cast<IAnimationEventReceiver*>(c);
        if (!r || !c->IsActiveAndEnabled()) continue;
        r->OnAnimationEvent(e);
        handled = true;
    }
    if (handled) return;
    const std::string key = "event:" + e.functionName;
    if (std::find(warned.begin(), warned.end(), key) != warned.end()) return;
    warned.push_back(key);
    Log::Warning("animation event \"{}\" on \"{}\" has no receiver", e.functionName, g.Name());
}

void Animator::Advance(Playing& p, float dt, bool& firstStep) {
    const AnimatorState* s = StateAt(p.state);
    if (!s) return;
    const float prev = p.time;
    p.time += dt * s->speed / s->length;
    const bool first = std::exchange(firstStep, false);
    if (p.time <= prev && !first) return;
    const std::uint64_t gen = generation;
    const int firstPass =
        s->loop ? std::max(int(std::floor(prev)), int(std::floor(p.time)) - kMaxPassesPerStep) : 0;
    const int lastPass = s->loop ? int(std::floor(p.time)) : 0;
    for (int k = firstPass; k <= lastPass; ++k) {
        for (size_t i = 0; i < s->events.size(); ++i) {
            const float at = float(k) + s->events[i].normalizedTime;
            const bool after = first ? at >= prev : at > prev;
            if (!after || at > p.time) continue;
            // The handler may switch states or change the controller, so the event is copied.
            const AnimationEvent e = s->events[i];
            Fire(e);
            if (generation != gen || StateAt(p.state) != s) return;
        }
    }
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    const AnimatorController* c = controller.Get();
    for (const auto& cond : t.conditions) {
        const AnimatorParameter* p = c->FindParameter(cond.parameter);
        if (!p) return false;
        const float v = params[size_t(p - &c->Parameters().front())];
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

void Animator::ConsumeTriggers(const AnimatorTransition& t) {
    const AnimatorController* c = controller.Get();
    for (const auto& cond : t.conditions)
        if (const AnimatorParameter* p = c->FindParameter(cond.parameter);
            p && p->type == AnimatorParameterType::Trigger)
            params[size_t(p - &c->Parameters().front())] = 0;
}

bool Animator::TryTransitions() {
    const AnimatorController* c = controller.Get();
    const AnimatorState* s = StateAt(current.state);
    if (!c || !s) return false;
    auto exitReached = [&](const AnimatorTransition& t) {
        if (!t.hasExitTime) return !t.conditions.empty();
        if (!s->loop) return current.time >= t.exitTime;
        // Looping states offer the exit once per pass, when the pass crosses it.
        const float pass = std::floor(current.time - t.exitTime);
        return pass >= 0 && current.time - t.exitTime - pass < lastStepDelta + 1e-6f;
    };
    auto tryOne = [&](const AnimatorTransition& t, bool anyState) {
        const AnimatorState* dest = c->FindState(t.destination);
        if (!dest || (anyState && dest == s)) return false;
        if (!exitReached(t) || !ConditionsHold(t)) return false;
        ConsumeTriggers(t);
        const float seconds = t.fixedDuration ? t.duration : t.duration * s->length;
        StartFade(*dest, seconds, 0);
        return true;
    };
    for (const auto& t : c->AnyStateTransitions())
        if (tryOne(t, true)) return true;
    for (const auto& t : s->transitions)
        if (tryOne(t, false)) return true;
    return false;
}

void Animator::Step(float dt) {
    EnsureParameters();
    const AnimatorController* c = controller.Get();
    if (!c) return;
    if (current.state < 0) {
        const AnimatorState* d = c->DefaultState();
        if (!d) return;
        StartPlay(*d, 0);
    }
    dt *= speed;
    const std::uint64_t gen = generation;
    const AnimatorState* s = StateAt(current.state);
    lastStepDelta = s ? std::abs(dt * s->speed / s->length) : 0;
    Advance(current, dt, currentFirst);
    if (generation != gen) return;
    if (next.state >= 0) {
        Advance(next, dt, nextFirst);
        if (generation != gen) return;
        fadeElapsed += std::abs(dt);
        if (fadeElapsed >= fadeDuration) {
            current = next;
            currentFirst = false;
            next = {};
            fadeDuration = fadeElapsed = 0;
        }
        return;
    }
    TryTransitions();
}

} // namespace engine
