/*
 * Switches parts of the HUD on and off as groups; a piece left unassigned is skipped.
 */
#include "game/core/UIControl.h"
#include "engine/core/GameObject.h"
#include "game/core/ExtraStageManager.h"
#include "kits/character/WeaponDisplay.h"

namespace game {

void UIControl::Awake() {
    if (ExtraStageManager* stage = ExtraStageManager::Instance()) stage->UIControl = this;
}

void UIControl::ShowIngameUI(bool show) {
    if (controlUI) controlUI->SetActive(show);
    if (weaponDisplayUI) weaponDisplayUI->GetGameObject().SetActive(show);
}

void UIControl::LoadingVisual(bool show) {
    if (loadingDisplay) loadingDisplay->SetActive(show);
}

bool UIControl::IsExclusiveUIShowing() const {
    // Activity is tested in the hierarchy, so an interface under an inactive parent does not count
    // as showing.
    for (const auto& e : exclusiveElement)
        if (e && e->ActiveInHierarchy()) return true;
    return false;
}

} // namespace game
