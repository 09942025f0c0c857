#include "game/player/buttons/AbilityButtonUI.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/buttons/ActivatibleButton.h"
#include <string>

namespace game {

void AbilityButtonUI::UpdateDisplay(int count) {
    // A count below zero can only come from a fault elsewhere; it offers the video as 0 does.
    const bool none = count <= 0;
    if (adsIcon) adsIcon->GetGameObject().SetActive(none);
    if (!useCount) return;
    if (!none) useCount->SetText(std::to_string(count));
    useCount->GetGameObject().SetActive(!none);
}

void AbilityButtonUI::Deactive(float time) {
    if (blocking) StopRoutine(blocking);
    blocking = StartRoutine(Blocked(time));
}

void AbilityButtonUI::OnDisable() {
    // The wait stops with the component; the button must not stay blocked for good.
    if (!blocking) return;
    blocking = {};
    if (cover) cover->GetGameObject().SetActive(false);
    if (activateVisual) activateVisual->DeActivate();
}

engine::Routine AbilityButtonUI::Blocked(float time) {
    if (cover) cover->GetGameObject().SetActive(true);
    if (activateVisual) activateVisual->Activate();
    co_await engine::WaitForSeconds{time};
    if (cover) cover->GetGameObject().SetActive(false);
    if (activateVisual) activateVisual->DeActivate();
    blocking = {};
}

} // namespace game
