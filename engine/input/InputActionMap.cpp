/*
 * Connects a group of actions to the input system. Enable registers the map with the running
 * engine's InputSystem, and OnControl then offers each change to the actions in the order they
 * were added. Disable leaves the system and cancels the actions. Handlers may disable the map in
 * the middle of a change, so `enabled` is kept current at each step.
 */
#include "engine/input/InputActionMap.h"
#include "engine/core/Engine.h"
#include "engine/input/InputError.h"
#include "engine/input/InputSystem.h"
#include <fmt/format.h>

namespace engine {

InputActionMap::InputActionMap(InputActionAsset& a, std::string n, std::string i)
    : asset(&a), name(std::move(n)), id(std::move(i)) {}

InputActionMap::~InputActionMap() {
    // `system` is null if the map was never enabled or ForgetSystem cleared it; then there is
    // nothing to leave.
    if (system) system->RemoveMap(*this);
}

InputAction& InputActionMap::AddAction(std::string actionName, std::string actionId) {
    actions.push_back(std::make_unique<InputAction>(*this, std::move(actionName), std::move(actionId)));
    return *actions.back();
}

InputAction* InputActionMap::FindAction(std::string_view actionName) const {
    for (const auto& a : actions)
        if (a->Name() == actionName) return a.get();
    return nullptr;
}

InputAction& InputActionMap::GetAction(std::string_view actionName) const {
    if (InputAction* a = FindAction(actionName)) return *a;
    std::vector<std::string_view> names;
    for (const auto& a : actions)
        names.push_back(a->Name());
    throw InputError(
        fmt::format("no action \"{}\" in map \"{}\" (it has: {})", actionName, name,
                    names.empty() ? std::string("none") : fmt::format("{}", fmt::join(names, ", "))));
}

void InputActionMap::Enable() {
    if (enabled) return;
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Error("action map \"{}\" cannot be enabled without a running engine", name);
        return;
    }
    system = &engine->GetSystem<InputSystem>();
    system->AddMap(*this);
    enabled = true;
}

void InputActionMap::Disable() {
    if (!enabled) return;
    // Cleared before the cancels, so a handler they run sees a disabled map and a nested Disable
    // returns at once.
    enabled = false;
    if (system) system->RemoveMap(*this);
    const double time = Engine::Current() ? Engine::Current()->GetTime().unscaledTime : 0.0;
    for (auto& a : actions)
        a->Cancel(time);
}

void InputActionMap::OnControl(const ControlChange& change, double time) {
    // `enabled` is tested on every round, since the previous action's handlers may have switched
    // the map off.
    for (size_t i = 0; i < actions.size() && enabled; ++i)
        if (!actions[i]->OnControl(change, time)) return;
}

} // namespace engine
