/*
 * Shows one character at a time on a stand, keeping earlier copies hidden in its own cache, and
 * remembers the ID so that a tap can open the selection there.
 */
#include "game/ui/menu/LobbySubCharacter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/catalog/CharacterModelInfo.h"
#include "game/ui/MenuWindow.h"
#include "game/ui/menu/MainMenu.h"

namespace game {

void LobbySubCharacter::SetUp(CharacterModelInfo& target) {
    engine::GameObject* copy = MainMenu::CachedCopy(cachedModel, target, GetTransform());
    if (!copy) return;
    if (currentModel && currentModel.Get() != copy) currentModel->SetActive(false);
    copy->SetActive(true);
    currentModel = copy;
    currentID = target.itemInfo.ID;
    ChangePose();
}

void LobbySubCharacter::ChangePose() {
    if (!currentModel) return;
    MainMenu* menu = MainMenu::Instance();
    // Without a menu the count falls back to 5, so the draw gives 1 to 4; a count of 1 or less
    // leaves pose 0.
    const int total = menu ? menu->totalPose : 5;
    // Pose 0 belongs to the podium character.
    const int pose = total > 1 ? engine::Random::Shared().Range(1, total) : 0;
    MainMenu::PlayIdlePose(*currentModel, pose);
}

void LobbySubCharacter::OnTap() {
    MainMenu* menu = MainMenu::Instance();
    if (!menu || menu->IsPointerOverUIObject() || currentID.empty()) return;
    if (menu->CharacterSelectionUI) menu->CharacterSelectionUI->Open(currentID);
}

} // namespace game
