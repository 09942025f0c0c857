#pragma once
// The controls of every device kind, and the id that names one control on one device. Control
// names ("space", "buttonSouth", "leftButton") are the ones bindings, recordings and input
// scripts use.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DeviceKind : std::uint8_t { Keyboard, Gamepad, Mouse, Touchscreen };

// clang-format off
enum class Key : std::uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space, Enter, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Minus, Equals, LeftBracket, RightBracket, Semicolon, Quote, Comma, Period, Slash, Backslash, Backquote,
    Count
};

enum class GamepadButton : std::uint8_t {
    ButtonSouth, ButtonEast, ButtonWest, ButtonNorth,
    LeftShoulder, RightShoulder, LeftTrigger, RightTrigger,
    Select, Start, LeftStickPress, RightStickPress,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count
};
// clang-format on

enum class GamepadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

enum class MouseButton : std::uint8_t { Left, Right, Middle, Count };

// Instance 0 is the real device of a kind (gamepads count up from 0 in connection order);
// on-screen controls act on a device of their own so they never fight a real key.
inline constexpr int kMaxGamepads = 4;
inline constexpr int kOnScreenDevice = 8;

// One button-like control on one device instance.
struct ControlId {
    DeviceKind kind = DeviceKind::Keyboard;
    std::uint8_t device = 0;
    std::uint8_t code = 0;
    bool operator==(const ControlId&) const = default;

    static ControlId Of(Key k, int device = 0) {
        return {DeviceKind::Keyboard, std::uint8_t(device), std::uint8_t(k)};
    }
    static ControlId Of(GamepadButton b, int device = 0) {
        return {DeviceKind::Gamepad, std::uint8_t(device), std::uint8_t(b)};
    }
    static ControlId Of(MouseButton b, int device = 0) {
        return {DeviceKind::Mouse, std::uint8_t(device), std::uint8_t(b)};
    }
};

std::string_view KeyName(Key k);
std::optional<Key> KeyFromName(std::string_view name);
std::string_view GamepadButtonName(GamepadButton b);
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);
std::string_view GamepadAxisName(GamepadAxis a);
std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name);
std::string_view MouseButtonName(MouseButton b);
std::optional<MouseButton> MouseButtonFromName(std::string_view name);
std::string_view DeviceKindName(DeviceKind k);
// A readable form of one control, "<Keyboard>/space", for log lines and errors.
std::string ControlText(const ControlId& c);

} // namespace engine
