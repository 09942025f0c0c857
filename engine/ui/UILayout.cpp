/*
 * Applies a layout definition to a rectangle, or just stretches it over the parent.
 */
#include "engine/ui/UILayout.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Place(RectTransform& rect, const UILayout& layout) {
    if (layout.stretch) {
        rect.Stretch();
        return rect;
    }
    // Without anchorMax both anchors meet in one point, so the size below is the full size.
    rect.SetAnchors(layout.anchor, layout.anchorMax.value_or(layout.anchor));
    rect.SetPivot(layout.pivot);
    rect.SetSizeDelta(layout.size);
    rect.SetAnchoredPosition(layout.position);
    return rect;
}

RectTransform& CreateUIObject(std::string name, Transform& parent, const UILayout& layout) {
    return Place(CreateUIObject(std::move(name), &parent), layout);
}

} // namespace engine
