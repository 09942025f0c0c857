/*
 * Forwards ammunition counts to the character's ItemManager and keeps no tally itself, so without
 * one the count is 0, additions are dropped and nothing can be taken.
 */
#include "kits/character/combat/AmmoManager.h"
#include "engine/core/GameObject.h"
#include "kits/character/ItemManager.h"
#include <algorithm>

namespace kits {

void AmmoManager::Awake() {
    if (!itemManager) itemManager = GetComponent<ItemManager>();
}

int AmmoManager::GetAmmoCount(int ammoID) const {
    return itemManager ? itemManager->ItemCount(ammoID) : 0;
}

void AmmoManager::AddAmmo(int ammoID, int amount) {
    if (!itemManager || amount <= 0) return;
    itemManager->AddItem({.id = ammoID, .amount = amount, .addToEquipArea = false});
}

int AmmoManager::UseAmmo(int ammoID, int wanted) {
    if (!itemManager || wanted <= 0) return 0;
    // Later stacks are spent first, so the full ones stay whole.
    int taken = 0;
    // Each pass drains the last matching stack. With stacks of 30 and 12 and 20 wanted, it takes
    // 12, removes that stack, then takes 8 and leaves 22.
    while (taken < wanted) {
        Item* last = nullptr;
        for (const auto& i : itemManager->Items())
            if (i->id == ammoID && i->amount > 0) last = i.get();
        if (!last) break;
        const int take = std::min(wanted - taken, last->amount);
        last->amount -= take;
        taken += take;
        if (last->amount == 0) itemManager->RemoveItem(*last);
    }
    return taken;
}

} // namespace kits
