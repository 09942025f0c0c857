#pragma once
// How the engine meets errors; one policy for all of it.
//
// - A component's hook that throws (Awake, OnEnable, Start, FixedUpdate, Update, LateUpdate,
//   OnGUI, OnDisable, OnDestroy, the application, trigger and collision hooks, a routine's step
//   or its wait condition) is logged with its object, component and hook; that component is
//   disabled, and the frame goes on with everything else.
// - A programming error stops the program with a message naming what was misused: a null or
//   destroyed Ref dereferenced names the type, the engine used before it exists says so. These
//   are faults to fix, not states to recover from.
// - Reading and parsing outside input (files, JSON, command lines, saves) gives values: a result
//   that names what failed, or the default with a log line. No exception leaves those calls.
#include <exception>

namespace engine {

class Component;

// Logs `hook` of `component` as failed with `error` and disables the component.
void HookFailed(Component& component, const char* hook, std::exception_ptr error) noexcept;

// Calls `call`, a hook of `component`, under the policy above.
template <class F> void GuardHook(Component& component, const char* hook, F&& call) noexcept {
    try {
        call();
    } catch (...) {
        HookFailed(component, hook, std::current_exception());
    }
}

} // namespace engine
