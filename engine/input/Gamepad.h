/*
 * Holds one pad's state behind readers that can be polled at any time and setters that take a list
 * for the button changes they cause. The per-frame readers compare against the current frame
 * count, so their answers expire without a reset.
 */
#pragma once
// One gamepad: buttons, two sticks (y up) and two triggers. Triggers also act as buttons past
// half travel.
#include "engine/core/Math.h"
#include "engine/input/ButtonStates.h"

namespace engine {

class Gamepad {
public:
    explicit Gamepad(int slot = 0) : slot(slot) {}

    int Slot() const { return slot; }
    bool IsConnected() const { return connected; }
    // The index is not checked here, so b must be below Count; the same holds for Axis.
    bool IsPressed(GamepadButton b) const { return buttons.IsPressed(size_t(b)); }
    bool WasPressedThisFrame(GamepadButton b) const;
    bool WasReleasedThisFrame(GamepadButton b) const;
    float Axis(GamepadAxis a) const { return axes[size_t(a)]; }
    Vector2 LeftStick() const { return {Axis(GamepadAxis::LeftX), Axis(GamepadAxis::LeftY)}; }
    Vector2 RightStick() const { return {Axis(GamepadAxis::RightX), Axis(GamepadAxis::RightY)}; }

    void SetConnected(bool on, std::vector<ControlChange>& out);
    // Returns true only if the state changed.
    bool SetButton(GamepadButton b, bool down, std::vector<ControlChange>& out);
    void SetAxis(GamepadAxis a, float value, std::vector<ControlChange>& out);

private:
    int slot;
    bool connected = false;
    ButtonStates<size_t(GamepadButton::Count)> buttons;
    std::array<float, size_t(GamepadAxis::Count)> axes{};
};

} // namespace engine
