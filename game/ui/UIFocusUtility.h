#pragma once
// The tutorial spotlight: lifts one HUD element onto an overlay canvas above a dimming
// background, puts a ring and a pointing hand on it, and puts everything back afterwards.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include <optional>

namespace game {

class UIFocusUtility : public engine::Component {
public:
    // Where a focused element came from.
    struct UIElementTransformData {
        engine::Ref<engine::Transform> target;
        engine::Ref<engine::Transform> parent;
        int siblingIndex = 0;
        engine::Vector3 localPosition{0, 0, 0};
    };

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Button> background;
    engine::Ref<engine::GameObject> pointer;
    engine::Ref<engine::Image> ring;
    engine::Ref<engine::Button> lastFocusButton;
    std::optional<UIElementTransformData> lastFocusElement;

    // Restores any element focused before, then lifts `target` where it stands on screen.
    void Focus(engine::Transform& target, bool useRing, bool usePointer, bool useBG);
    // The same for a button; pressing it ends the focus (its own action still runs).
    void Focus(engine::Button& target, bool useRing, bool usePointer, bool useBG);
    void UnFocus();
    void SetRingColor(const engine::Color& color);
    void SetCanvasOrder(int order);

private:
    engine::Transform* Overlay() const { return canvas ? &canvas->GetTransform() : nullptr; }
    void SetShown(bool ringOn, bool pointerOn, bool backgroundOn);
    engine::Connection unfocusOnClick;
};

} // namespace game
