#pragma once
// Base of the UI controls a pointer can use (buttons, toggles): they act only while
// interactable, active, enabled and not under a non-interactable canvas group.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Selectable : public Component, public IPointerHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;

    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }

    void OnPointerDown(const PointerEventData&) override { pressed = true; }
    void OnPointerUp(const PointerEventData&) override { pressed = false; }
    void OnDisable() override { pressed = false; }

private:
    bool pressed = false;
};

} // namespace engine
