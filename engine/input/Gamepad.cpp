/*
 * Applies changes to one gamepad and reports them: each setter updates the stored state and
 * appends resulting button changes to the caller's list. Trigger axes also feed SetButton, so a
 * trigger pull reaches that list as a button press.
 */
#include "engine/input/Gamepad.h"
#include "engine/core/Time.h"
#include <algorithm>

namespace engine {

namespace {
// A trigger presses at half travel and lets go a little below, so a resting finger does not
// flicker the button.
constexpr float kTriggerPress = 0.5f;
// Between the two thresholds the button keeps its state: 0.55 presses, easing to 0.45 stays
// pressed, and 0.39 releases.
constexpr float kTriggerRelease = 0.4f;
} // namespace

bool Gamepad::WasPressedThisFrame(GamepadButton b) const {
    return buttons.PressedIn(size_t(b), Time::FrameCount());
}

bool Gamepad::WasReleasedThisFrame(GamepadButton b) const {
    return buttons.ReleasedIn(size_t(b), Time::FrameCount());
}

void Gamepad::SetConnected(bool on, std::vector<ControlChange>& out) {
    if (connected == on) return;
    connected = on;
    if (on) return;
    // Only disconnecting clears state; the releases are stamped with the current frame and go to
    // the caller's list.
    buttons.ReleaseAll(ControlId::Of(GamepadButton::ButtonSouth, slot), Time::FrameCount(), out);
    axes.fill(0);
}

bool Gamepad::SetButton(GamepadButton b, bool down, std::vector<ControlChange>& out) {
    if (b >= GamepadButton::Count) return false;
    // A repeat of the current state stops here, so the list receives real changes only.
    if (!buttons.Set(size_t(b), down, Time::FrameCount())) return false;
    out.push_back({ControlId::Of(b, slot), down});
    return true;
}

void Gamepad::SetAxis(GamepadAxis a, float value, std::vector<ControlChange>& out) {
    if (a >= GamepadAxis::Count) return;
    const bool trigger = a == GamepadAxis::LeftTrigger || a == GamepadAxis::RightTrigger;
    value = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
    axes[size_t(a)] = value;
    if (!trigger) return;
    const auto b = a == GamepadAxis::LeftTrigger ? GamepadButton::LeftTrigger : GamepadButton::RightTrigger;
    if (value >= kTriggerPress)
        SetButton(b, true, out);
    else if (value < kTriggerRelease)
        SetButton(b, false, out);
}

} // namespace engine
