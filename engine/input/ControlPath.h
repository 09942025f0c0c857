#pragma once
// A binding's control path, "<Keyboard>/space", "<Gamepad>/dpad/right", "<Mouse>/leftButton",
// parsed once. "<Keyboard>/ctrl", "shift" and "alt" match either key of the pair; a path
// matches its control on every device instance of its kind.
#include "engine/input/Controls.h"
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ControlPath {
public:
    // Empty with `error` set when the text is no button control this engine knows.
    static std::optional<ControlPath> Parse(std::string_view text, std::string& error);

    bool Matches(const ControlId& control) const;
    // The concrete control an on-screen control presses: the first of the pair.
    ControlId First(int device) const { return {kind, std::uint8_t(device), codes[0]}; }
    DeviceKind Kind() const { return kind; }

private:
    DeviceKind kind = DeviceKind::Keyboard;
    std::array<std::uint8_t, 2> codes{};
    std::uint8_t count = 0;
};

} // namespace engine
