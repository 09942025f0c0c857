#include "game/player/buttons/SwitchWeaponButton.h"
#include "engine/core/GameObject.h"
#include "engine/input/OnScreenButton.h"
#include "engine/ui/Image.h"
#include "game/core/ExtraStageManager.h"
#include "kits/character/ItemManager.h"

namespace game {

void SwitchWeaponButton::Start() {
    if (!itemManager) itemManager = GetComponentInParent<kits::ItemManager>();
    if (!itemManager)
        if (const ExtraStageManager* stage = ExtraStageManager::Instance())
            itemManager = stage->PlayerItems();
    if (!button) button = GetComponent<engine::OnScreenButton>();
    if (kits::ItemManager* items = itemManager.Get()) {
        equipped = items->onFinishEquipItem.Connect([this](int, kits::Item&) { Refresh(); });
        unequipped = items->onFinishUnequipItem.Connect([this](int, kits::Item&) { Refresh(); });
        // A weapon picked up fills a slot without being equipped, just after it is told.
        added = items->onAddItem.Connect([this](kits::Item&) { refreshPending = true; });
    }
    // Right from the start, not only after the first switch.
    Refresh();
}

void SwitchWeaponButton::LateUpdate() {
    if (refreshPending) Refresh();
}

void SwitchWeaponButton::Refresh() {
    refreshPending = false;
    const kits::ItemManager* items = itemManager.Get();
    offered = items && !items->equipAreas.empty() && items->equipAreas[0].ValidSlotCount() >= 2;
    // Disabled, the on-screen button lets go of its control and takes no more presses.
    if (button) button->SetEnabled(offered);
    if (display) display->SetEnabled(offered);
}

} // namespace game
