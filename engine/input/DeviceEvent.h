#pragma once
// One change reported by a device: a key, a gamepad button or axis, the mouse, a finger, or a
// named stick value. The window client, tests, the autoplay, input scripts and replays all
// speak through these, so each of them drives the game the same way.
#include "engine/core/Math.h"
#include "engine/input/Controls.h"
#include <string>

namespace engine {

enum class DeviceEventType : std::uint8_t {
    KeyDown,
    KeyUp,
    GamepadConnected,
    GamepadDisconnected,
    GamepadButtonDown,
    GamepadButtonUp,
    GamepadAxisMoved, // value.x in [-1, 1] for sticks (y up), [0, 1] for triggers
    MouseMoved,       // value: position in screen pixels
    MouseButtonDown,
    MouseButtonUp,
    MouseWheel, // value: scroll amount
    TouchDown,  // code: finger id; value: position in screen pixels
    TouchMoved,
    TouchUp,
    TouchCancelled,
    StickValue, // name: the on-screen joystick; value: its position in [-1, 1]
};

struct DeviceEvent {
    DeviceEventType type = DeviceEventType::KeyDown;
    int device = 0; // device instance: gamepad slot, kOnScreenDevice for on-screen controls
    int code = 0;   // Key, GamepadButton, GamepadAxis, MouseButton or finger id
    Vector2 value{0, 0};
    std::string name;

    static DeviceEvent KeyDown(Key k, int device = 0) {
        return {DeviceEventType::KeyDown, device, int(k), {}, {}};
    }
    static DeviceEvent KeyUp(Key k, int device = 0) {
        return {DeviceEventType::KeyUp, device, int(k), {}, {}};
    }
    static DeviceEvent PadConnected(int pad) { return {DeviceEventType::GamepadConnected, pad, 0, {}, {}}; }
    static DeviceEvent PadDisconnected(int pad) {
        return {DeviceEventType::GamepadDisconnected, pad, 0, {}, {}};
    }
    static DeviceEvent PadDown(GamepadButton b, int pad = 0) {
        return {DeviceEventType::GamepadButtonDown, pad, int(b), {}, {}};
    }
    static DeviceEvent PadUp(GamepadButton b, int pad = 0) {
        return {DeviceEventType::GamepadButtonUp, pad, int(b), {}, {}};
    }
    static DeviceEvent PadAxis(GamepadAxis a, float v, int pad = 0) {
        return {DeviceEventType::GamepadAxisMoved, pad, int(a), {v, 0}, {}};
    }
    static DeviceEvent MouseMove(Vector2 position) {
        return {DeviceEventType::MouseMoved, 0, 0, position, {}};
    }
    static DeviceEvent MouseDown(MouseButton b) {
        return {DeviceEventType::MouseButtonDown, 0, int(b), {}, {}};
    }
    static DeviceEvent MouseUp(MouseButton b) { return {DeviceEventType::MouseButtonUp, 0, int(b), {}, {}}; }
    static DeviceEvent Wheel(Vector2 scroll) { return {DeviceEventType::MouseWheel, 0, 0, scroll, {}}; }
    static DeviceEvent TouchDown(int finger, Vector2 p) {
        return {DeviceEventType::TouchDown, 0, finger, p, {}};
    }
    static DeviceEvent TouchMove(int finger, Vector2 p) {
        return {DeviceEventType::TouchMoved, 0, finger, p, {}};
    }
    static DeviceEvent TouchUp(int finger, Vector2 p) { return {DeviceEventType::TouchUp, 0, finger, p, {}}; }
    static DeviceEvent TouchCancel(int finger) {
        return {DeviceEventType::TouchCancelled, 0, finger, {}, {}};
    }
    static DeviceEvent Stick(std::string stick, Vector2 v) {
        return {DeviceEventType::StickValue, 0, 0, v, std::move(stick)};
    }

    bool operator==(const DeviceEvent&) const = default;
};

} // namespace engine
