/*
 * Forwards a component's questions to its game object and its routine calls to the running engine;
 * enabling, disabling and destruction keep the engine's lists of live components up to date.
 */
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeName.h"

namespace engine {

[[noreturn]] void NullRefAccess(const char* typeName) {
    Log::Error("null reference: a destroyed or missing {} was used", DemangledTypeName(typeName));
    std::abort();
}

Component::Component() = default;

Component::~Component() {
    // The derived part is already gone here, so ComponentGone only unlinks and calls no hook. With
    // no engine running the step is skipped, where Get() would abort.
    if (Engine* e = Engine::Current()) e->ComponentGone(*this);
}

Transform& Component::GetTransform() const {
    return gameObject->GetTransform();
}
const std::string& Component::Tag() const {
    return gameObject->Tag();
}
bool Component::CompareTag(std::string_view tag) const {
    return gameObject->CompareTag(tag);
}

void Component::SetEnabled(bool on) {
    if (enabled == on) return;
    enabled = on;
    // The flag is kept even when nothing else happens: before the creation hook has run,
    // ComponentWentLive reads it later and skips the enable hook if it is off.
    if (!gameObject || gameObject->IsAsset() || !gameObject->ActiveInHierarchy() || !awoken) return;
    Engine& e = Engine::Get();
    if (on)
        e.ComponentWentLive(*this);
    else
        e.ComponentWentDead(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Engine::Get().GetRoutines().Start(*this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle handle) {
    Engine::Get().GetRoutines().Stop(handle);
}
void Component::StopAllRoutines() {
    Engine::Get().GetRoutines().StopAll(*this);
}
bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return Engine::Get().GetRoutines().IsRunning(handle);
}

std::string Component::TypeName() const {
    return TypeNameOf(typeid(*this));
}

} // namespace engine
