#include "game/ui/JoystickView.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>

namespace game {

void JoystickView::LateUpdate() {
    engine::OnScreenJoystick* stick = joystick.Get();
    engine::RectTransform* k = knob.Get();
    if (!stick || !k) return;
    // Canvas units to screen pixels, as the canvas scales this HUD.
    const float pixels = std::max(GetTransform().LossyScale().x, 1e-3f);
    stick->radius = travel * pixels;
    k->SetAnchoredPosition(stick->Value() * travel);
    if (engine::Image* image = knobImage.Get()) image->color = stick->IsDragged() ? heldColor : idleColor;
}

} // namespace game
