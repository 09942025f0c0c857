#pragma once
// The kind of a pickup; also the key of the registry's collectible groups and of drop tables.
namespace game {

enum class DropType { Ammo = 0, Common = 1, Premium = 2, Weapon = 3, Healing = 4 };

} // namespace game
