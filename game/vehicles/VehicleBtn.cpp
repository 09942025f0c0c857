/*
 * Enable and Disable are exact opposites, switching button and cover together; either reference
 * may be unset and is then skipped.
 */
#include "game/vehicles/VehicleBtn.h"
#include "engine/core/GameObject.h"
#include "engine/input/OnScreenButton.h"
#include "engine/ui/Image.h"

namespace game {

void VehicleBtn::Enable() {
    if (self) self->SetEnabled(true);
    if (cover) cover->GetGameObject().SetActive(false);
}

void VehicleBtn::Disable() {
    if (self) self->SetEnabled(false);
    if (cover) cover->GetGameObject().SetActive(true);
}

} // namespace game
