/*
 * Focus undoes any earlier focus, records where the target sits in lastFocusElement and moves it
 * under the overlay canvas; UnFocus puts it back from that record. While the record is set,
 * LateUpdate calls Follow to refit the ring and the arrow to the target's screen rectangle.
 * Without it LateUpdate does nothing, and UnFocus only hides the parts and drops the button's
 * click connection.
 */
#include "game/ui/UIFocusUtility.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void UIFocusUtility::SetShown(bool ringOn, bool pointerOn, bool backgroundOn) {
    if (ring) ring->GetGameObject().SetActive(ringOn);
    if (pointer) pointer->SetActive(pointerOn);
    if (background) background->GetGameObject().SetActive(backgroundOn);
}

void UIFocusUtility::Focus(engine::Transform& target, bool useRing, bool usePointer, bool useBG) {
    UnFocus();
    engine::Transform* overlay = Overlay();
    if (!overlay) {
        engine::Log::Warning("focus on \"{}\" needs an overlay canvas", target.GetGameObject().Name());
        return;
    }
    // Taken before SetParent, which changes the parent, the sibling index and the local position
    // being saved.
    lastFocusElement =
        UIElementTransformData{&target, target.Parent(), target.SiblingIndex(), target.LocalPosition()};
    target.SetParent(overlay, true);
    target.SetAsLastSibling(); // drawn above the background, the ring and the arrow
    SetShown(useRing, usePointer, useBG);
    // Placed at once, so the ring and the arrow do not wait at their old place for the next
    // LateUpdate.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&target)) Follow(*rect);
}

void UIFocusUtility::Focus(engine::Button& target, bool useRing, bool usePointer, bool useBG) {
    Focus(target.GetTransform(), useRing, usePointer, useBG);
    // Empty when the call above found no overlay; the click must then stay unconnected.
    if (!lastFocusElement) return;
    lastFocusButton = &target;
    unfocusOnClick = target.onClick.Connect([this] { UnFocus(); });
}

void UIFocusUtility::UnFocus() {
    SetShown(false, false, false);
    if (lastFocusElement) {
        // Parent first, then the place among siblings, then the local position: the element
        // ends exactly where it was even when the two parents' frames differ.
        const UIElementTransformData data = *lastFocusElement;
        // Cleared before the element is moved, so an UnFocus called during the move finds nothing
        // to restore a second time.
        lastFocusElement.reset();
        if (engine::Transform* t = data.target.Get()) {
            t->SetParent(data.parent.Get(), true);
            t->SetSiblingIndex(data.siblingIndex);
            t->SetLocalPosition(data.localPosition);
        }
    }
    unfocusOnClick.Disconnect();
    lastFocusButton = nullptr;
}

void UIFocusUtility::Follow(const engine::RectTransform& target) {
    engine::Transform* overlay = Overlay();
    if (!overlay) return;
    const float scale = overlay->LossyScale().x; // screen pixels per overlay unit
    // Written this way round so that NaN is turned away along with zero and negative scales,
    // before the division below.
    if (!(scale > 0)) return;
    const engine::Rect onScreen = target.ScreenRect();
    const engine::Vector2 centre = onScreen.Center();
    const engine::Vector2 size = onScreen.Size() / scale;
    // In overlay units. With the default 6 + 6 = 12 and a scale of 2, a target of 200 by 100
    // pixels is 100 by 50 units, and the ring becomes 124 by 74.
    const float margin = ringGap + ringThickness;
    if (ring) {
        ring->SetPosition({centre.x, centre.y, 0});
        ring->SetSizeDelta(size + engine::Vector2(2 * margin));
    }
    if (auto* arrow = pointer ? dynamic_cast<engine::RectTransform*>(&pointer->GetTransform()) : nullptr) {
        // Beside the target on the side with more room, pointing at it.
        const bool fromLeft = centre.x > float(engine::Engine::Get().ScreenWidth()) / 2;
        // Back in pixels, since SetPosition works from the pixel centre. For the same target, (50
        // + 12 + 14) * 2 = 152: on a screen 1920 wide, a centre at x = 1500 puts the arrow at
        // 1348, turned by 180 degrees to point right.
        const float reach = (size.x / 2 + margin + pointerGap) * scale;
        arrow->SetPosition({centre.x + (fromLeft ? -reach : reach), centre.y, 0});
        arrow->SetLocalEulerAngles({0, 0, fromLeft ? 180.0f : 0.0f});
    }
}

void UIFocusUtility::LateUpdate() {
    if (!lastFocusElement) return;
    engine::Transform* target = lastFocusElement->target.Get();
    if (!target) {
        // The focused element is gone: nothing is left to point at.
        UnFocus();
        return;
    }
    if (auto* rect = dynamic_cast<engine::RectTransform*>(target)) Follow(*rect);
}

void UIFocusUtility::SetRingColor(const engine::Color& color) {
    if (!ring) return;
    for (engine::Image* bar : ring->GetGameObject().GetComponentsInChildren<engine::Image>(true))
        bar->color = color;
}

void UIFocusUtility::SetCanvasOrder(int order) {
    if (canvas) canvas->sortingOrder = order;
}

} // namespace game
