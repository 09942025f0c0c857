/*
 * Turns an exception thrown by a component's hook into one log line and a disabled component.
 * HookFailed receives the exception as a pointer, Describe rethrows it to read its text, and the
 * component's routines stop before it is disabled.
 */
#include "engine/core/ErrorPolicy.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include <string>

namespace engine {

namespace {
std::string Describe(std::exception_ptr error) {
    try {
        // A null pointer skips the rethrow and gets the generic text.
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "an exception that is not a std::exception";
}
} // namespace

void HookFailed(Component& component, const char* hook, std::exception_ptr error) noexcept {
    try {
        Log::Error("{} on \"{}\" threw in {}: {}; the component is disabled", component.TypeName(),
                   component.GetGameObject().Name(), hook, Describe(error));
        // A failed creation hook may have started routines on a component that never went live.
        if (Engine* e = Engine::Current()) e->GetRoutines().StopAll(component);
        component.SetEnabled(false);
    } catch (...) {
        Log::Emit(LogLevel::Error, "a failed hook could not be reported");
    }
}

} // namespace engine
