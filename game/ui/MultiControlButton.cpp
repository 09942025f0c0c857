#include "game/ui/MultiControlButton.h"

namespace game {

bool MultiControlButton::IsPressed() const {
    for (const auto& c : controls)
        if (c && c->IsPressed()) return true;
    return false;
}

void MultiControlButton::OnPointerDown(const engine::PointerEventData& data) {
    if (!IsActiveAndEnabled()) return;
    for (const auto& c : controls)
        if (c) c->OnPointerDown(data);
}

void MultiControlButton::OnPointerUp(const engine::PointerEventData& data) {
    for (const auto& c : controls)
        if (c) c->OnPointerUp(data);
}

void MultiControlButton::OnDisable() {
    // Switched off under a finger, the controls must not stay held: each lets go of what it
    // holds when it is switched off itself.
    for (const auto& c : controls)
        if (c && c->IsPressed() && c->IsEnabled()) {
            c->SetEnabled(false);
            c->SetEnabled(true);
        }
}

} // namespace game
