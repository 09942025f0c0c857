#pragma once
// Taps on the menu's world objects: a finger (or the mouse) that goes down this frame is cast
// from the main camera against colliders, triggers included, and the tap target on the hit
// object or its parents is told. Also answers whether the primary touch is over the UI.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class MenuPointer : public engine::Component {
public:
    float maxDistance = 100.0f;

    void Update() override;

    // The primary touch (or, with no touch, the mouse) is over a UI raycast target.
    static bool PrimaryOverUI();
    // Casts a tap at a screen point; true when a tap target took it.
    static bool TapAt(const engine::Vector2& screenPoint, float maxDistance = 100.0f);
};

} // namespace game
