/*
 * Start hooks both the throw event and the button's tap, then shows the first count. A tap either
 * sets the character's throw input or requests a video, whose result comes back through OnReward.
 * UpdateDisplay copies the manager's count to the button after a throw or a reward.
 */
#include "game/player/buttons/CustomThrowControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/player/buttons/AbilityButtonUI.h"
#include "game/services/AdPlacements.h"
#include "game/services/VelmontAdManager.h"
#include "kits/character/combat/ThrowManager.h"
#include "kits/character/motor/CharacterController.h"

namespace game {

void CustomThrowControl::Start() {
    if (kitThrowCtrl)
        connections.push_back(
            kitThrowCtrl->onThrow.Connect([this](engine::GameObject&) { UpdateDisplay(); }));
    if (abilityButton) throwBtn = abilityButton->GetComponent<engine::Button>();
    if (throwBtn)
        connections.push_back(throwBtn->onClick.Connect([this] { OnClick(); }));
    else
        engine::Log::Warning("throwable button \"{}\" has no button to tap; it only shows the count",
                             GetGameObject().Name());
    UpdateDisplay();
}

void CustomThrowControl::UpdateDisplay() {
    if (abilityButton && kitThrowCtrl) abilityButton->UpdateDisplay(kitThrowCtrl->currentThrowableCount);
}

void CustomThrowControl::OnClick() {
    kits::ThrowManager* thrower = kitThrowCtrl.Get();
    if (!thrower) return;
    if (thrower->currentThrowableCount > 0) {
        // The kit throws from its character's record, as its own throw control would; the
        // count was read before the throw, so the last throwable offers no video with it.
        if (auto* character = thrower->GetComponent<kits::CharacterController>())
            character->input.throwItem = true;
        return;
    }
    // The result can arrive after this component is gone, so the callback holds a Ref and checks
    // it instead of capturing a bare pointer.
    VelmontAdManager::ShowAdsReward(
        [self = engine::Ref<CustomThrowControl>(this)](int result) {
            if (CustomThrowControl* c = self.Get()) c->OnReward(result);
        },
        placements::VideoAbility, true);
}

void CustomThrowControl::OnReward(int result) {
    // A result of 0 grants nothing.
    if (result == 0 || !kitThrowCtrl) return;
    kitThrowCtrl->objectToThrow = throwObject;
    // The count is set, not added to; the video is offered only at zero or below, so 0 becomes 5.
    kitThrowCtrl->currentThrowableCount = kRewardAmount;
    UpdateDisplay();
}

} // namespace game
