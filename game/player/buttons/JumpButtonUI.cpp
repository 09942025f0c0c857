/*
 * Switches between two icons and remembers the state, so repeated calls with the same value do
 * nothing.
 */
#include "game/player/buttons/JumpButtonUI.h"
#include "engine/ui/Image.h"

namespace game {

void JumpButtonUI::SwitchIcon(bool jump) {
    const State wanted = jump ? State::JUMP : State::FLY;
    if (state == wanted) return;
    state = wanted;
    if (icon) icon->sprite = jump ? jumpSprite : flySprite;
}

} // namespace game
