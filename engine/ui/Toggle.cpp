/*
 * Stores the new value and updates the mark before raising the event, so listeners find both
 * already current.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn) return;
    isOn = on;
    ShowMark();
    onValueChanged.Raise(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
    ShowMark();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::ShowMark() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
}

} // namespace engine
