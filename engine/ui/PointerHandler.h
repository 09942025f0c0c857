#pragma once
// What a UI component implements to hear about pointers (mouse or touches) the event system
// routes to it: the nearest handler above the topmost raycast target under the pointer.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0, 0};      // screen pixels, origin bottom-left
    Vector2 pressPosition{0, 0}; // where the press began
    Vector2 delta{0, 0};         // since the previous event of this pointer
    Ref<GameObject> pressObject; // the raycast target hit by the press
};

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    // Released over the same handler that was pressed.
    virtual void OnPointerClick(const PointerEventData&) {}
    // The pointer moved while pressed on this handler.
    virtual void OnDrag(const PointerEventData&) {}
};

} // namespace engine
