#pragma once
// The one-line text form of a device event, shared by recordings and input scripts:
//   key down|up NAME              pad N connect|disconnect      pad N down|up NAME
//   pad N axis NAME VALUE         mouse move X Y                mouse down|up NAME
//   mouse wheel X Y               touch down|move|up FINGER X Y touch cancel FINGER
//   stick NAME X Y
// Positions are screen pixels from the bottom-left corner; numbers read back exactly.
#include "engine/input/DeviceEvent.h"
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string FormatDeviceEvent(const DeviceEvent& e);
// Parses the words of one line; on failure returns nothing and says what is wrong in `error`.
std::optional<DeviceEvent> ParseDeviceEvent(const std::vector<std::string_view>& words, std::string& error);
// Splits a line at spaces and tabs.
std::vector<std::string_view> SplitWords(std::string_view line);
// Exact text for a number, and its strict reading (finite, nothing left over).
std::string FormatNumber(double v);
std::string FormatNumber(float v);
bool ParseNumber(std::string_view text, double& out);
bool ParseNumber(std::string_view text, float& out);
bool ParseInteger(std::string_view text, long long& out);

} // namespace engine
