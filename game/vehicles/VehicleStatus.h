#pragma once
// Who is at a vehicle's wheel. Stored as 32 bits; the values are part of the game's data.
#include <cstdint>
#include <string_view>

namespace game {

enum class VehicleStatus : std::int32_t { EmptyOff = 0, EmptyOn = 1, AI = 2, Player = 3 };

constexpr std::string_view VehicleStatusName(VehicleStatus s) {
    switch (s) {
    case VehicleStatus::EmptyOff:
        return "EmptyOff";
    case VehicleStatus::EmptyOn:
        return "EmptyOn";
    case VehicleStatus::AI:
        return "AI";
    case VehicleStatus::Player:
        return "Player";
    }
    return "?";
}

} // namespace game
