/*
 * Translates weapon families to names and back through one table indexed by the enum's value, so
 * the table must keep the enum's order.
 */
#include "game/catalog/WeaponSkinType.h"

namespace game {

namespace {
constexpr std::array<std::string_view, 6> kNames{"Pistol", "Rifle",       "Shotgun",
                                                 "RPG",    "SniperRifle", "LaserRifle"};
}

std::string_view WeaponSkinTypeName(WeaponSkinType type) {
    const size_t i = size_t(type);
    // A value outside the table gives an empty name.
    return i < kNames.size() ? kNames[i] : std::string_view();
}

std::optional<WeaponSkinType> WeaponSkinTypeFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return WeaponSkinType(i);
    return std::nullopt;
}

} // namespace game
