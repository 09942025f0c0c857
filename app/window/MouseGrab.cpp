/*
 * Follows the chain from stage to player to input component and answers false as soon as a link is
 * missing, so it can be asked with no stage loaded.
 */
#include "app/window/MouseGrab.h"
#include "engine/core/GameObject.h"
#include "game/core/ExtraStageManager.h"
#include "game/player/ExtraPlayerControl.h"
#include "kits/character/combat/ShooterMeleeInput.h"

namespace app {

bool GameHoldsMouse() {
    const game::ExtraStageManager* stage = game::ExtraStageManager::Instance();
    const game::ExtraPlayerControl* player = stage ? stage->player.Get() : nullptr;
    const auto* input = player ? player->GetGameObject().GetComponent<kits::ShooterMeleeInput>() : nullptr;
    return input && input->MouseGrabbed();
}

} // namespace app
