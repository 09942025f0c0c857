#pragma once
// The one way UI code lays out a rectangle: a definition with named fields, so each value says
// what it is and no two vectors can trade places unnoticed:
//     Place(rect, {.anchor = {1, 1}, .pivot = {1, 1}, .position = {-40, -40}, .size = {120, 120}});
#include "engine/core/Math.h"
#include <optional>
#include <string>

namespace engine {

class RectTransform;
class Transform;

struct UILayout {
    Vector2 anchor{0.5f, 0.5f}; // the point of the parent's rectangle it hangs from, 0..1 each way
    // With it, `anchor` is the lower-left anchor and the rectangle spans to this one (a bar
    // along an edge); `size` is then what it adds to that span.
    std::optional<Vector2> anchorMax = std::nullopt;
    Vector2 pivot{0.5f, 0.5f}; // its own point that sits at `position` from the anchor
    Vector2 position{0, 0};    // the pivot's offset from the anchor, in its canvas's units
    Vector2 size{100, 100};
    bool stretch = false; // covers the parent instead; the fields above are then unused
};

RectTransform& Place(RectTransform& rect, const UILayout& layout);
// A new active UI object under `parent`, placed.
RectTransform& CreateUIObject(std::string name, Transform& parent, const UILayout& layout);

} // namespace engine
