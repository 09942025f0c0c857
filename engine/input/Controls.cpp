/*
 * Translates between control codes and the names used in binding paths. Each enum has a name table
 * indexed by its value: the name functions index it after a bounds check, and the reverse
 * functions search it through one shared lookup that ignores ASCII case. ControlText combines a
 * device kind and a code into path-style text. The returned views point at string literals, so
 * they stay valid for the whole run.
 */
#include "engine/input/Controls.h"
#include <array>
#include <fmt/format.h>

namespace engine {

namespace {

// Position is meaning: entry i names the key whose enum value is i, so an insertion or reorder in
// Key must be repeated here. The array size comes from Key::Count, so too many names fail to
// compile, but too few leave empty names at the end without an error.
constexpr std::array<std::string_view, size_t(Key::Count)> kKeyNames = {"none",        "a",
                                                                        "b",           "c",
                                                                        "d",           "e",
                                                                        "f",           "g",
                                                                        "h",           "i",
                                                                        "j",           "k",
                                                                        "l",           "m",
                                                                        "n",           "o",
                                                                        "p",           "q",
                                                                        "r",           "s",
                                                                        "t",           "u",
                                                                        "v",           "w",
                                                                        "x",           "y",
                                                                        "z",           "0",
                                                                        "1",           "2",
                                                                        "3",           "4",
                                                                        "5",           "6",
                                                                        "7",           "8",
                                                                        "9",           "f1",
                                                                        "f2",          "f3",
                                                                        "f4",          "f5",
                                                                        "f6",          "f7",
                                                                        "f8",          "f9",
                                                                        "f10",         "f11",
                                                                        "f12",         "space",
                                                                        "enter",       "escape",
                                                                        "tab",         "backspace",
                                                                        "delete",      "insert",
                                                                        "home",        "end",
                                                                        "pageUp",      "pageDown",
                                                                        "upArrow",     "downArrow",
                                                                        "leftArrow",   "rightArrow",
                                                                        "leftShift",   "rightShift",
                                                                        "leftCtrl",    "rightCtrl",
                                                                        "leftAlt",     "rightAlt",
                                                                        "minus",       "equals",
                                                                        "leftBracket", "rightBracket",
                                                                        "semicolon",   "quote",
                                                                        "comma",       "period",
                                                                        "slash",       "backslash",
                                                                        "backquote"};

// Follows the order of GamepadButton. The dpad names contain a slash, which works because
// ControlPath::Parse splits off only the device and passes the rest on whole.
constexpr std::array<std::string_view, size_t(GamepadButton::Count)> kButtonNames = {
    "buttonSouth", "buttonEast",   "buttonWest", "buttonNorth", "leftShoulder",   "rightShoulder",
    "leftTrigger", "rightTrigger", "select",     "start",       "leftStickPress", "rightStickPress",
    "dpad/up",     "dpad/down",    "dpad/left",  "dpad/right"};

// The trigger names also appear among the buttons. The two tables are searched by separate
// functions, so the caller's choice of function decides whether "leftTrigger" means the button or
// the axis.
constexpr std::array<std::string_view, size_t(GamepadAxis::Count)> kAxisNames = {
    "leftX", "leftY", "rightX", "rightY", "leftTrigger", "rightTrigger"};

constexpr std::array<std::string_view, size_t(MouseButton::Count)> kMouseNames = {"leftButton", "rightButton",
                                                                                  "middleButton"};

// Control names match regardless of case, as designers type them both ways.
bool SameName(std::string_view a, std::string_view b) {
    // Names of different length cannot match, and the check keeps b[i] in range below.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        // Folds only A to Z, independent of locale; other bytes must be equal.
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Linear search that returns the matching index as the enum value: "A" matches "a" at index 1 of
// the key table and gives E(1). Entries before `first` are not considered, and with duplicate
// names the lowest index would win. E must be given explicitly, as it cannot be deduced from the
// arguments.
template <class E, size_t N>
std::optional<E> Lookup(const std::array<std::string_view, N>& names, std::string_view name,
                        size_t first = 0) {
    for (size_t i = first; i < N; ++i)
        if (SameName(names[i], name)) return E(i);
    return std::nullopt;
}

} // namespace

// A value beyond the table reads as "none", the same text as entry 0, so the result alone does not
// tell the two apart.
std::string_view KeyName(Key k) {
    return size_t(k) < kKeyNames.size() ? kKeyNames[size_t(k)] : "none";
}
// Starts at 1 so that "none" is not accepted as a key; ControlPath::Parse therefore rejects
// "<Keyboard>/none" as having no such control.
std::optional<Key> KeyFromName(std::string_view name) {
    return Lookup<Key>(kKeyNames, name, 1);
}
// Casting a raw code to the enum can give a value outside the table, as ControlText may do, so the
// index is checked and "?" returned.
std::string_view GamepadButtonName(GamepadButton b) {
    return size_t(b) < kButtonNames.size() ? kButtonNames[size_t(b)] : "?";
}
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
    return Lookup<GamepadButton>(kButtonNames, name);
}
std::string_view GamepadAxisName(GamepadAxis a) {
    return size_t(a) < kAxisNames.size() ? kAxisNames[size_t(a)] : "?";
}
std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name) {
    return Lookup<GamepadAxis>(kAxisNames, name);
}
std::string_view MouseButtonName(MouseButton b) {
    return size_t(b) < kMouseNames.size() ? kMouseNames[size_t(b)] : "?";
}
std::optional<MouseButton> MouseButtonFromName(std::string_view name) {
    return Lookup<MouseButton>(kMouseNames, name);
}

std::string_view DeviceKindName(DeviceKind k) {
    // Without a default case, compilers that warn about unhandled enumerators can point here when
    // a kind is added. The "?" after the switch covers values that are no enumerator.
    switch (k) {
    case DeviceKind::Keyboard:
        return "Keyboard";
    case DeviceKind::Gamepad:
        return "Gamepad";
    case DeviceKind::Mouse:
        return "Mouse";
    case DeviceKind::Touchscreen:
        return "Touchscreen";
    }
    return "?";
}

// The code has meaning only together with the kind, so the kind selects the table. A known
// keyboard, gamepad or mouse button gives text ControlPath::Parse accepts, such as
// "<Keyboard>/leftCtrl"; a concrete key is written by its own name, not as the pair "ctrl".
std::string ControlText(const ControlId& c) {
    std::string_view name = "?";
    switch (c.kind) {
    case DeviceKind::Keyboard:
        name = KeyName(Key(c.code));
        break;
    case DeviceKind::Gamepad:
        name = GamepadButtonName(GamepadButton(c.code));
        break;
    case DeviceKind::Mouse:
        name = MouseButtonName(MouseButton(c.code));
        break;
    case DeviceKind::Touchscreen:
        // The touchscreen has no name table, so its code is ignored. ControlPath::Parse does not
        // know this device, so this text cannot be parsed back.
        name = "press";
        break;
    }
    return fmt::format("<{}>/{}", DeviceKindName(c.kind), name);
}

} // namespace engine
