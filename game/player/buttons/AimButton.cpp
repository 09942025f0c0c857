/*
 * Start sets the button's first visibility from the item in hand, then the item manager's equip
 * and unequip events switch the whole object on and off. CanAim decides by looking the item's id
 * up in validItemID.
 */
#include "game/player/buttons/AimButton.h"
#include "engine/core/GameObject.h"
#include "game/core/ExtraStageManager.h"
#include "kits/character/ItemManager.h"
#include <algorithm>

namespace game {

bool AimButton::CanAim(int itemId) {
    return std::find(validItemID.begin(), validItemID.end(), itemId) != validItemID.end();
}

void AimButton::Start() {
    if (!itemManager)
        if (const ExtraStageManager* stage = ExtraStageManager::Instance())
            itemManager = stage->PlayerItems();
    bool show = false;
    if (kits::ItemManager* items = itemManager.Get()) {
        equipped =
            items->onFinishEquipItem.Connect([this](int area, kits::Item& item) { OnEquipped(area, item); });
        unequipped = items->onFinishUnequipItem.Connect(
            [this](int area, kits::Item& item) { OnUnequipped(area, item); });
        // A scoped rifle already in hand keeps its button.
        if (!items->equipAreas.empty())
            if (const kits::Item* held = items->equipAreas[0].currentEquippedItem.Get())
                show = CanAim(held->id);
    }
    // With no item manager, or nothing held in area 0, the button starts hidden.
    GetGameObject().SetActive(show);
}

// Only the weapons count: a grenade readied beside the rifle leaves the button alone.
void AimButton::OnEquipped(int area, kits::Item& item) {
    // Equipping a weapon that cannot aim hides the button too.
    if (area == 0) GetGameObject().SetActive(CanAim(item.id));
}

void AimButton::OnUnequipped(int area, kits::Item& item) {
    // Only an aiming weapon's removal matters: putting away id 15 hides the button, id 3 changes
    // nothing.
    if (area == 0 && CanAim(item.id)) GetGameObject().SetActive(false);
}

} // namespace game
