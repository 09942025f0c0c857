/*
 * Turns binding text into a device kind and one or two control codes, so later matching compares
 * numbers instead of strings. Parse splits the text, picks the name lookup for the device and
 * reports failure through `error`; Matches then tests a concrete control against the stored codes.
 */
#include "engine/input/ControlPath.h"
#include <fmt/format.h>

namespace engine {

namespace {
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}
} // namespace

std::optional<ControlPath> ControlPath::Parse(std::string_view text, std::string& error) {
    const size_t close = text.find('>');
    // The empty test must come before front(), which is undefined on an empty view.
    if (text.empty() || text.front() != '<' || close == std::string_view::npos || close + 1 >= text.size() ||
        text[close + 1] != '/') {
        error = fmt::format("control path \"{}\" is not of the form <Device>/control", text);
        return std::nullopt;
    }
    // For "<Keyboard>/space" `close` is 9, so the device is the 8 characters from 1 and the
    // control starts at 11. Later slashes stay in the control name, as "dpad/right" needs.
    const std::string_view device = text.substr(1, close - 1);
    const std::string_view control = text.substr(close + 2);
    ControlPath p;
    auto one = [&](std::uint8_t code) {
        p.codes[0] = code;
        p.count = 1;
    };
    auto pair = [&](std::uint8_t a, std::uint8_t b) {
        p.codes = {a, b};
        p.count = 2;
    };
    if (SameText(device, "Keyboard")) {
        p.kind = DeviceKind::Keyboard;
        // The pair names are tried before the key table, which lists only the left and right keys.
        if (SameText(control, "ctrl"))
            pair(std::uint8_t(Key::LeftCtrl), std::uint8_t(Key::RightCtrl));
        else if (SameText(control, "shift"))
            pair(std::uint8_t(Key::LeftShift), std::uint8_t(Key::RightShift));
        else if (SameText(control, "alt"))
            pair(std::uint8_t(Key::LeftAlt), std::uint8_t(Key::RightAlt));
        else if (auto k = KeyFromName(control))
            one(std::uint8_t(*k));
    } else if (SameText(device, "Gamepad")) {
        p.kind = DeviceKind::Gamepad;
        if (auto b = GamepadButtonFromName(control)) one(std::uint8_t(*b));
    } else if (SameText(device, "Mouse")) {
        p.kind = DeviceKind::Mouse;
        if (auto b = MouseButtonFromName(control)) one(std::uint8_t(*b));
    } else {
        error = fmt::format("control path \"{}\": unknown device <{}> (Keyboard, Gamepad or Mouse)", text,
                            device);
        return std::nullopt;
    }
    // No lookup succeeded, including for an empty control name.
    if (p.count == 0) {
        error = fmt::format("control path \"{}\": <{}> has no button control \"{}\"", text, device, control);
        return std::nullopt;
    }
    return p;
}

bool ControlPath::Matches(const ControlId& c) const {
    if (c.kind != kind) return false;
    // Only the first `count` codes are valid; a single control leaves the second at 0, which must
    // not be compared.
    for (std::uint8_t i = 0; i < count; ++i)
        if (codes[i] == c.code) return true;
    return false;
}

} // namespace engine
