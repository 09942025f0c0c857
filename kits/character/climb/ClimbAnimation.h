#pragma once
// The names the free climb drives on a character's animator, beside the motor's
// (kits/character/motor/CharacterAnimation.h). Content builds them into the character's
// controller; a controller without them climbs in whatever pose it holds.
#include <string_view>

namespace kits::anim {

// Parameters.
inline constexpr std::string_view kIsClimbing = "IsClimbing";           // bool
inline constexpr std::string_view kClimbVertical = "ClimbVertical";     // float, -1 down .. 1 up
inline constexpr std::string_view kClimbHorizontal = "ClimbHorizontal"; // float, -1 left .. 1 right

// Base layer states.
inline constexpr std::string_view kClimb = "Climb";                 // blend tree by ClimbVertical
inline constexpr std::string_view kClimbSideways = "ClimbSideways"; // blend tree by ClimbHorizontal
inline constexpr std::string_view kClimbOver = "ClimbOver";         // the pull-up over the top edge

} // namespace kits::anim
