/*
 * Swaps the button's icon by weapon kind and restarts its animation, skipping whatever is not set.
 */
#include "game/player/buttons/AttackButtonUI.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Image.h"

namespace game {

void AttackButtonUI::Switch(bool isMelee) {
    if (display) display->sprite = isMelee ? meleeIcon : rangedIcon;
}

void AttackButtonUI::Active() {
    if (anim) anim->Restart();
}

} // namespace game
