#include "game/player/ExtraPlayerControl.h"
#include "engine/core/GameObject.h"

namespace game {

void ExtraPlayerControl::Awake() {
    kitItemManager = GetComponent<kits::ItemManager>();
}

kits::HealthController* ExtraPlayerControl::Health() const {
    return GetComponent<kits::HealthController>();
}

void ExtraPlayerControl::ResetItemSlot() {
    if (!kitItemManager || kitItemManager->equipAreas.empty()) return;
    if (kitItemManager->equipAreas[0].indexOfEquippedItem != 0) kitItemManager->SetEquipSlot(0, 0);
}

} // namespace game
