/*
 * Turns control changes into the started, performed and canceled events of one action, whose
 * bindings share a single pressed state. OnControl feeds it changes, and Cancel lets go of
 * everything at once.
 */
#include "engine/input/InputAction.h"
#include "engine/core/Time.h"
#include "engine/input/InputActionMap.h"
#include <algorithm>

namespace engine {

// Only the map's address is kept, so the map must outlive the action.
InputAction::InputAction(InputActionMap& m, std::string n, std::string i)
    : map(&m), name(std::move(n)), id(std::move(i)) {}

bool InputAction::IsEnabled() const {
    return map->IsEnabled();
}

InputActionPhase InputAction::Phase() const {
    return map->IsEnabled() ? phase : InputActionPhase::Disabled;
}

bool InputAction::WasPressedThisFrame() const {
    return pressFrame == Time::FrameCount();
}

bool InputAction::WasReleasedThisFrame() const {
    return releaseFrame == Time::FrameCount();
}

void InputAction::Notify(Event<const InputActionContext&>& ev, InputActionPhase p, ControlId control,
                         double time) {
    // The phase is set even without listeners, and before they run, so a handler asking Phase()
    // sees the new one.
    phase = p;
    if (ev.Empty()) return;
    const InputActionContext context{*this, p, control, time};
    ev.Raise(context);
}

// Returns false once the map is disabled, which a handler may have caused; a change matching no
// binding returns true.
bool InputAction::OnControl(const ControlChange& change, double time) {
    bool matched = false;
    for (auto& b : bindings) {
        if (!b.control.Matches(change.control)) continue;
        matched = true;
        auto it = std::find(b.held.begin(), b.held.end(), change.control);
        if (change.pressed && it == b.held.end())
            b.held.push_back(change.control);
        else if (!change.pressed && it != b.held.end())
            b.held.erase(it);
    }
    if (!matched) return true;
    // With two bound controls held, releasing one changes nothing; only the last release cancels.
    const bool now =
        std::any_of(bindings.begin(), bindings.end(), [](const auto& b) { return !b.held.empty(); });
    if (now == pressed) return true;
    pressed = now;
    if (now) {
        pressFrame = Time::FrameCount();
        Notify(started, InputActionPhase::Started, change.control, time);
        // A started handler may disable the map, and then performed must not follow.
        if (!map->IsEnabled()) return false;
        Notify(performed, InputActionPhase::Performed, change.control, time);
    } else {
        releaseFrame = Time::FrameCount();
        Notify(canceled, InputActionPhase::Canceled, change.control, time);
        phase = InputActionPhase::Waiting;
    }
    return map->IsEnabled();
}

void InputAction::Cancel(double time) {
    for (auto& b : bindings)
        b.held.clear();
    if (!pressed) return;
    // Cleared before the handlers run, so a nested Cancel returns early and raises nothing twice.
    pressed = false;
    releaseFrame = Time::FrameCount();
    Notify(canceled, InputActionPhase::Canceled, ControlId{}, time);
    phase = InputActionPhase::Waiting;
}

} // namespace engine
