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
}

// Slots fill and empty without always saying so (a pickup fills one unequipped, a removal
// empties one), so the count is read each frame; it is a handful of slots.
void SwitchWeaponButton::LateUpdate() {
    // Without an inventory to count there is nothing to judge by; the button stays as it is.
    const kits::ItemManager* items = itemManager.Get();
    if (!items) return;
    const bool offer = !items->equipAreas.empty() && items->equipAreas[0].ValidSlotCount() >= 2;
    if (!applied || offer != offered) Apply(offer);
}

void SwitchWeaponButton::Apply(bool offer) {
    offered = offer;
    applied = true;
    // Disabled, the on-screen button lets go of its control and takes no more presses.
    if (button) button->SetEnabled(offer);
    if (display) display->SetEnabled(offer);
}

} // namespace game
