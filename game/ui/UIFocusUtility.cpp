#include "game/ui/UIFocusUtility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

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
    lastFocusElement =
        UIElementTransformData{&target, target.Parent(), target.SiblingIndex(), target.LocalPosition()};
    target.SetParent(overlay, true);
    target.SetAsLastSibling(); // drawn above the background
    if (pointer) pointer->GetTransform().SetParent(&target, false);
    if (ring) ring->GetTransform().SetParent(&target, false);
    SetShown(useRing, usePointer, useBG);
}

void UIFocusUtility::Focus(engine::Button& target, bool useRing, bool usePointer, bool useBG) {
    Focus(target.GetTransform(), useRing, usePointer, useBG);
    if (!lastFocusElement) return;
    lastFocusButton = &target;
    unfocusOnClick = target.onClick.Connect([this] { UnFocus(); });
}

void UIFocusUtility::UnFocus() {
    if (engine::Transform* overlay = Overlay()) {
        if (pointer) pointer->GetTransform().SetParent(overlay, false);
        if (ring) ring->GetTransform().SetParent(overlay, false);
    }
    SetShown(false, false, false);
    if (lastFocusElement) {
        // Parent first, then the place among siblings, then the local position: the element
        // ends exactly where it was even when the two parents' frames differ.
        const UIElementTransformData data = *lastFocusElement;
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

void UIFocusUtility::SetRingColor(const engine::Color& color) {
    if (ring) ring->color = color;
}

void UIFocusUtility::SetCanvasOrder(int order) {
    if (canvas) canvas->sortingOrder = order;
}

} // namespace game
