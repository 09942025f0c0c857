/*
 * Turns desktop input reports into device events on the InputSystem queue, and derives two more
 * from them: a value for the movement joystick, and a finger that follows the left mouse button.
 * Key and left-stick reports update stored state and then pass through UpdateStick, which queues a
 * stick event only when the result differs from the last one. The mouse methods share one stored
 * position, which the finger's events reuse. Held flags drop repeated key and mouse button
 * reports, and the finger list drops moves and lifts of fingers that are not down.
 */
#include "engine/input/DesktopInputMapping.h"
#include "engine/input/InputSystem.h"
#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool Held(const std::array<bool, size_t(Key::Count)>& held, Key a, Key b) {
    return held[size_t(a)] || held[size_t(b)];
}
} // namespace

void DesktopInputMapping::KeyChanged(Key k, bool down) {
    // The range tests must stay ahead of the lookup, because Count or above would index past the
    // array.
    if (k == Key::None || k >= Key::Count || held[size_t(k)] == down) return;
    held[size_t(k)] = down;
    InputSystem::Get().Queue(down ? DeviceEvent::KeyDown(k) : DeviceEvent::KeyUp(k));
    UpdateStick();
}

// Any direction from the keys wins over the pad. Opposite keys cancel, so A and D together count
// as no keys and the stick of the pad that last moved takes over.
void DesktopInputMapping::UpdateStick() {
    Vector2 keys{0, 0};
    keys.x = float(Held(held, Key::D, Key::RightArrow)) - float(Held(held, Key::A, Key::LeftArrow));
    keys.y = float(Held(held, Key::W, Key::UpArrow)) - float(Held(held, Key::S, Key::DownArrow));
    // Diagonals are no faster than straight lines.
    const float len = glm::length(keys);
    // W and D give (1, 1) with length 1.414, so the stick becomes about (0.707, 0.707). Testing
    // len first also avoids dividing by zero.
    Vector2 v = len > 0 ? keys / len : padSticks[size_t(lastPad)];
    if (v == stick) return;
    stick = v;
    InputSystem::Get().Queue(DeviceEvent::Stick(movementStick, v));
}

void DesktopInputMapping::MouseMoved(Vector2 p) {
    if (mouseLocked) return;
    mouse = p;
    InputSystem& input = InputSystem::Get();
    input.Queue(DeviceEvent::MouseMove(p));
    if (mouseFingerDown) input.Queue(DeviceEvent::TouchMove(kMouseFinger, p));
}

void DesktopInputMapping::MouseMovedBy(Vector2 motion) {
    // One NaN or infinity added to the running position would spoil every later relative move, so
    // such motion is dropped before the sum.
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || motion == Vector2(0, 0)) return;
    mouse += motion;
    InputSystem& input = InputSystem::Get();
    input.Queue(DeviceEvent::MouseMove(mouse));
    if (mouseFingerDown) input.Queue(DeviceEvent::TouchMove(kMouseFinger, mouse));
}

void DesktopInputMapping::MouseButtonChanged(MouseButton b, bool down) {
    if (b >= MouseButton::Count || buttonsHeld[size_t(b)] == down) return;
    buttonsHeld[size_t(b)] = down;
    InputSystem& input = InputSystem::Get();
    input.Queue(down ? DeviceEvent::MouseDown(b) : DeviceEvent::MouseUp(b));
    // The finger changes only with the left button and only when its own state differs: once
    // locking has cancelled the finger, the button's later release queues no TouchUp.
    if (b != MouseButton::Left || down == mouseFingerDown) return;
    // A held mouse fires rather than taps; a finger pressed before the lock still lifts.
    if (down && mouseLocked) return;
    mouseFingerDown = down;
    input.Queue(down ? DeviceEvent::TouchDown(kMouseFinger, mouse)
                     : DeviceEvent::TouchUp(kMouseFinger, mouse));
}

void DesktopInputMapping::CancelMouseFinger() {
    if (!mouseFingerDown) return;
    mouseFingerDown = false;
    InputSystem::Get().Queue(DeviceEvent::TouchCancel(kMouseFinger));
}

void DesktopInputMapping::SetMouseLocked(bool locked) {
    if (locked == mouseLocked) return;
    mouseLocked = locked;
    if (!locked) return;
    // Whatever the finger was dragging or pressing lets go without a click.
    CancelMouseFinger();
    // The motion counts from here: a mouse never placed yet would take its first move as a
    // placement and lose it.
    InputSystem::Get().Queue(DeviceEvent::MouseMove(mouse));
}

void DesktopInputMapping::MouseWheel(Vector2 scroll) {
    InputSystem::Get().Queue(DeviceEvent::Wheel(scroll));
}

void DesktopInputMapping::PadConnected(int slot, bool connected) {
    if (slot < 0 || slot >= kMaxGamepads) return;
    InputSystem::Get().Queue(connected ? DeviceEvent::PadConnected(slot)
                                       : DeviceEvent::PadDisconnected(slot));
    // The stored stick must be cleared before UpdateStick runs, or a pad unplugged mid-push would
    // keep driving the movement stick.
    if (!connected) {
        padSticks[size_t(slot)] = {0, 0};
        UpdateStick();
    }
}

void DesktopInputMapping::PadButtonChanged(int slot, GamepadButton b, bool down) {
    if (slot < 0 || slot >= kMaxGamepads) return;
    InputSystem::Get().Queue(down ? DeviceEvent::PadDown(b, slot) : DeviceEvent::PadUp(b, slot));
}

void DesktopInputMapping::PadAxisMoved(int slot, GamepadAxis a, float value) {
    if (slot < 0 || slot >= kMaxGamepads) return;
    InputSystem::Get().Queue(DeviceEvent::PadAxis(a, value, slot));
    if (a != GamepadAxis::LeftX && a != GamepadAxis::LeftY) return;
    (a == GamepadAxis::LeftX ? padSticks[size_t(slot)].x : padSticks[size_t(slot)].y) = value;
    lastPad = slot;
    UpdateStick();
}

void DesktopInputMapping::FingerDown(int finger, Vector2 p) {
    // Each id is listed once even if its down is reported twice, so one lift removes it fully.
    if (std::find(fingersDown.begin(), fingersDown.end(), finger) == fingersDown.end())
        fingersDown.push_back(finger);
    InputSystem::Get().Queue(DeviceEvent::TouchDown(finger, p));
}

void DesktopInputMapping::FingerMoved(int finger, Vector2 p) {
    if (std::find(fingersDown.begin(), fingersDown.end(), finger) == fingersDown.end()) return;
    InputSystem::Get().Queue(DeviceEvent::TouchMove(finger, p));
}

void DesktopInputMapping::FingerUp(int finger, Vector2 p) {
    // Nothing erased means the finger was never down or was already cancelled by ReleaseAll, so
    // its lift is dropped.
    if (std::erase(fingersDown, finger) == 0) return;
    InputSystem::Get().Queue(DeviceEvent::TouchUp(finger, p));
}

void DesktopInputMapping::ReleaseAll() {
    // Each release recomputes the stick: with W and D held, D goes first and leaves (0, 1), then W
    // hands over to the pad's stick, which the pad loop below zeroes.
    for (size_t k = 0; k < held.size(); ++k)
        if (held[k]) KeyChanged(Key(k), false);
    InputSystem& input = InputSystem::Get();
    // This must precede the button releases: with the finger already gone, letting go of the left
    // button queues MouseUp but no TouchUp.
    CancelMouseFinger();
    for (size_t b = 0; b < buttonsHeld.size(); ++b)
        if (buttonsHeld[b]) MouseButtonChanged(MouseButton(b), false);
    for (int finger : fingersDown)
        input.Queue(DeviceEvent::TouchCancel(finger));
    fingersDown.clear();
    // Pads too: a button held as focus went would stay down until pressed again.
    for (int pad = 0; pad < kMaxGamepads; ++pad) {
        // Pad buttons are not tracked in this class, so what is held is read back from the input
        // system's own gamepad state.
        const Gamepad& g = input.GetGamepad(pad);
        if (!g.IsConnected()) continue;
        for (int b = 0; b < int(GamepadButton::Count); ++b)
            if (g.IsPressed(GamepadButton(b))) PadButtonChanged(pad, GamepadButton(b), false);
        for (int a = 0; a < int(GamepadAxis::Count); ++a)
            if (g.Axis(GamepadAxis(a)) != 0) PadAxisMoved(pad, GamepadAxis(a), 0);
    }
}

} // namespace engine
