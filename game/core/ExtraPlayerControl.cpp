/*
 * Ties the player object to the stage when it wakes and puts its weapon area back to slot 0 on
 * request.
 */
#include "game/core/ExtraPlayerControl.h"
#include "engine/core/GameObject.h"
#include "game/core/ExtraStageManager.h"

namespace game {

void ExtraPlayerControl::Awake() {
    // Instance() searches the scene if needed, so this works before the stage's own Awake; without
    // a stage only the kit lookup runs.
    ExtraStageManager* stage = ExtraStageManager::Instance();
    if (stage) stage->player = this;
    kitItemManager = GetComponent<kits::ItemManager>();
    if (stage && stage->spawnPoint) GetTransform().SetPosition(stage->spawnPoint->Position());
}

kits::HealthController* ExtraPlayerControl::Health() const {
    return GetComponent<kits::HealthController>();
}

void ExtraPlayerControl::ResetItemSlot() {
    if (!kitItemManager || kitItemManager->equipAreas.empty()) return;
    if (kitItemManager->equipAreas[0].indexOfEquippedItem != 0) kitItemManager->SetEquipSlot(0, 0);
}

} // namespace game
