/*
 * Sets the active flag and the matching colour together; without a display, only the flag changes.
 */
#include "game/player/buttons/ActivatibleButton.h"
#include "engine/ui/Image.h"

namespace game {

void ActivatibleButton::Activate() {
    active = true;
    if (display) display->color = activeColor;
}

void ActivatibleButton::DeActivate() {
    active = false;
    if (display) display->color = baseColor;
}

} // namespace game
