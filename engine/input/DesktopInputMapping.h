#pragma once
// What a desktop adds so the game plays without a touchscreen: WASD and the arrow keys, or
// else the current gamepad's left stick, drive the "Movement" joystick; the left mouse button
// is a finger (on the HUD it presses buttons, on the right half of the screen its drags turn
// the camera). Everything else passes through as plain device events.
#include "engine/input/DeviceEvent.h"
#include <array>
#include <vector>

namespace engine {

class DesktopInputMapping {
public:
    static constexpr int kMouseFinger = 99;
    std::string movementStick = "Movement";

    void KeyChanged(Key k, bool down);
    void MouseMoved(Vector2 screenPoint);
    void MouseButtonChanged(MouseButton b, bool down);
    void MouseWheel(Vector2 scroll);
    void PadConnected(int slot, bool connected);
    void PadButtonChanged(int slot, GamepadButton b, bool down);
    void PadAxisMoved(int slot, GamepadAxis a, float value);
    void FingerDown(int finger, Vector2 screenPoint);
    void FingerMoved(int finger, Vector2 screenPoint);
    void FingerUp(int finger, Vector2 screenPoint);
    // The window lost focus: nothing may stay held. Keys are released; the mouse finger and
    // every finger are cancelled, so nothing under them is clicked, and a finger's later
    // moves and lift are ignored until it touches again.
    void ReleaseAll();

private:
    void UpdateStick();
    std::array<bool, size_t(Key::Count)> held{};
    std::array<Vector2, kMaxGamepads> padSticks{};
    int lastPad = 0;
    Vector2 mouse{0, 0};
    bool mouseFingerDown = false;
    std::vector<int> fingersDown;
    Vector2 stick{0, 0};
};

} // namespace engine
