#pragma once
// What a desktop adds so the game plays without a touchscreen: WASD and the arrow keys, or
// else the current gamepad's left stick, drive the "Movement" joystick; while the cursor is
// free the left mouse button is a finger (on the HUD it presses buttons, on the right half of
// the screen its drags turn the camera). While the game holds the mouse for looking, its
// relative motion is the mouse's motion and its buttons are only buttons (fire, aim).
// Everything else passes through as plain device events.
#include "engine/input/DeviceEvent.h"
#include <array>
#include <vector>

namespace engine {

class DesktopInputMapping {
public:
    static constexpr int kMouseFinger = 99;
    std::string movementStick = "Movement";

    void KeyChanged(Key k, bool down);
    // Ignored while the mouse is locked: a held mouse has no place on screen, only motion.
    void MouseMoved(Vector2 screenPoint);
    // Relative motion in screen pixels (y up), as a held mouse reports it. The mouse's
    // position moves on by it, off the screen if need be, so the mouse's delta is the motion.
    void MouseMovedBy(Vector2 motion);
    void MouseButtonChanged(MouseButton b, bool down);
    // The game holds the mouse for looking (locked) or lets it point (free). Locking lifts the
    // mouse finger without a click.
    void SetMouseLocked(bool locked);
    bool MouseLocked() const { return mouseLocked; }
    void MouseWheel(Vector2 scroll);
    void PadConnected(int slot, bool connected);
    void PadButtonChanged(int slot, GamepadButton b, bool down);
    void PadAxisMoved(int slot, GamepadAxis a, float value);
    void FingerDown(int finger, Vector2 screenPoint);
    void FingerMoved(int finger, Vector2 screenPoint);
    void FingerUp(int finger, Vector2 screenPoint);
    // The window lost focus: nothing may stay held. Keys and mouse buttons are released; the
    // mouse finger and every finger are cancelled, so nothing under them is clicked, and a
    // finger's later moves and lift are ignored until it touches again.
    void ReleaseAll();

private:
    void UpdateStick();
    void CancelMouseFinger();
    std::array<bool, size_t(Key::Count)> held{};
    std::array<bool, size_t(MouseButton::Count)> buttonsHeld{};
    std::array<Vector2, kMaxGamepads> padSticks{};
    int lastPad = 0;
    Vector2 mouse{0, 0};
    bool mouseFingerDown = false;
    bool mouseLocked = false;
    std::vector<int> fingersDown;
    Vector2 stick{0, 0};
};

} // namespace engine
