#pragma once
// The driving controls as an action document: one map, "Driving", of button actions. The kit
// ships the bindings below; a game can hand the controls hub a document of its own with the
// same action names.
//
//   Throttle    W, up arrow, the pad's right trigger (its travel also reads as an amount)
//   Brake       S, down arrow, the pad's left trigger; held at a standstill it reverses
//   SteerLeft   A, left arrow      (the pad's left stick steers as an amount)
//   SteerRight  D, right arrow
//   Handbrake   Space, the pad's west button
//   Horn        H, the pad's left stick press
//   Boost       left Shift, the pad's east button
//   LookBack    B, the pad's right shoulder (held)
//   ChangeView  C, the pad's D-pad up
#include <string_view>

namespace kits::driving {

inline constexpr std::string_view kAsset = "DrivingControl";
inline constexpr std::string_view kMap = "Driving";

inline constexpr std::string_view kThrottle = "Throttle";
inline constexpr std::string_view kBrake = "Brake";
inline constexpr std::string_view kSteerLeft = "SteerLeft";
inline constexpr std::string_view kSteerRight = "SteerRight";
inline constexpr std::string_view kHandbrake = "Handbrake";
inline constexpr std::string_view kHorn = "Horn";
inline constexpr std::string_view kBoost = "Boost";
inline constexpr std::string_view kLookBack = "LookBack";
inline constexpr std::string_view kChangeView = "ChangeView";

// The document with the kit's bindings.
std::string_view DefaultDocument();

} // namespace kits::driving
