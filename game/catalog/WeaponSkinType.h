#pragma once
// Weapon families that can wear paints, and the names they are saved under.
#include <array>
#include <optional>
#include <string_view>

namespace game {

enum class WeaponSkinType { Pistol = 0, Rifle = 1, Shotgun = 2, RPG = 3, SniperRifle = 4, LaserRifle = 5 };

inline constexpr std::array<WeaponSkinType, 6> kWeaponSkinTypes{
    WeaponSkinType::Pistol, WeaponSkinType::Rifle,       WeaponSkinType::Shotgun,
    WeaponSkinType::RPG,    WeaponSkinType::SniperRifle, WeaponSkinType::LaserRifle};

std::string_view WeaponSkinTypeName(WeaponSkinType type);
std::optional<WeaponSkinType> WeaponSkinTypeFromName(std::string_view name);

} // namespace game
