#pragma once
// The tutorial spotlight: lifts one HUD element onto its own overlay canvas above the HUD and a
// dimming background, frames it with a ring and points at it with an arrow from beside, and
// puts everything back afterwards. The ring and the arrow live on the overlay, never on the
// target: they follow its rectangle every frame without covering it, and survive its
// destruction for the next focus.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include <optional>

namespace engine {
class RectTransform;
}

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
    // An arrow whose tip is its pivot and which points left (-x) unturned.
    engine::Ref<engine::GameObject> pointer;
    // A frame of thin bars whose inside is left clear; it is sized to the target plus
    // `ringGap` and `ringThickness` on every side.
    engine::Ref<engine::RectTransform> ring;
    engine::Ref<engine::Button> lastFocusButton;
    std::optional<UIElementTransformData> lastFocusElement;

    float ringGap = 6;       // overlay units between the target's edge and the ring
    float ringThickness = 6; // the ring's bars
    float pointerGap = 14;   // between the ring and the arrow's tip

    // Restores any element focused before, then lifts `target` where it stands on screen.
    void Focus(engine::Transform& target, bool useRing, bool usePointer, bool useBG);
    // The same for a button; pressing it ends the focus (its own action still runs).
    void Focus(engine::Button& target, bool useRing, bool usePointer, bool useBG);
    void UnFocus();
    void SetRingColor(const engine::Color& color);
    void SetCanvasOrder(int order);

    void LateUpdate() override;

private:
    engine::Transform* Overlay() const { return canvas ? &canvas->GetTransform() : nullptr; }
    void SetShown(bool ringOn, bool pointerOn, bool backgroundOn);
    // Moves the ring and the arrow to the target's rectangle as it is now on screen.
    void Follow(const engine::RectTransform& target);
    engine::Connection unfocusOnClick;
};

} // namespace game
