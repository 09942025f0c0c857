#include "content/Catalogues.h"
#include "engine/core/Assets.h"
#include "kits/character/ItemCollection.h"
#include <memory>

namespace content {

void RegisterItems(engine::Assets& assets) {
    assets.AddData(kItemCollectionAddress, [] {
        using kits::ItemType;
        auto c = std::make_unique<kits::ItemCollection>();
        // 0, 10 and 14 are the starting inventory: bare hands, the pistol and its rounds.
        c->items = {
            {0, "Fists", ItemType::Melee, 1},         {1, "Bat", ItemType::Melee, 1},
            {2, "Katana", ItemType::Melee, 1},        {10, "Pistol", ItemType::Shooter, 1},
            {11, "Rifle", ItemType::Shooter, 1},      {12, "Shotgun", ItemType::Shooter, 1},
            {13, "RPG", ItemType::Shooter, 1},        {14, "PistolAmmo", ItemType::Ammo, 999},
            {15, "RifleAmmo", ItemType::Ammo, 999},   {16, "ShotgunShells", ItemType::Ammo, 999},
            {17, "Rockets", ItemType::Ammo, 99},      {18, "SniperRifle", ItemType::Shooter, 1},
            {19, "SniperAmmo", ItemType::Ammo, 999},  {20, "LaserRifle", ItemType::Shooter, 1},
            {21, "LaserCells", ItemType::Ammo, 999},  {30, "Grenade", ItemType::Throwable, 10},
            {40, "Medkit", ItemType::Consumable, 10},
        };
        return c;
    });
}

} // namespace content
