#pragma once
// A clickable control: a press released over it raises onClick while it is interactable.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    // Listeners subscribe with onClick.Connect(fn) and keep the connection.
    SimpleEvent onClick;

    // Clicks the button as a pointer would; nothing when it is not interactable.
    void Click();

    void OnPointerClick(const PointerEventData&) override { Click(); }
};

} // namespace engine
