/*
 * Registers the item list as data built by a function, then the projectile templates.
 */
#include "content/Catalogues.h"
#include "content/weapons/Weapons.h"
#include "engine/core/Assets.h"
#include "kits/character/ItemCollection.h"
#include <memory>

namespace content {

void RegisterItems(engine::Assets& assets) {
    assets.AddData(kItemCollectionAddress, [] {
        using kits::ItemType;
        auto c = std::make_unique<kits::ItemCollection>();
        // 0, 10 and 14 are the starting inventory: bare hands, the pistol and its rounds.
        c->items = {{items::kFists, "Fists", ItemType::Melee, 1}, {items::kBat, "Bat", ItemType::Melee, 1}};
        // Every firearm adds two entries, the weapon itself with a count of 1 and its rounds with
        // the spec's own stack. Nothing merges entries here, so item and ammo ids must be unique
        // across the specs.
        for (const FirearmSpec& f : Firearms()) {
            c->items.push_back({f.itemId, f.name, ItemType::Shooter, 1});
            c->items.push_back({f.ammoId, f.ammoName, ItemType::Ammo, f.ammoStack});
        }
        c->items.push_back({items::kGrenade, "Grenade", ItemType::Throwable, 10});
        c->items.push_back({items::kMedkit, "Medkit", ItemType::Consumable, 10});
        return c;
    });
    RegisterProjectiles(assets);
}

} // namespace content
