#pragma once
// The transform of a UI element: a rectangle placed by anchors in its parent's rectangle, a
// pivot, an anchored position and a size. UI world space is screen pixels (origin bottom-left,
// y up), so the plain transform's position, moves and reparenting keep working on UI.
#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"
#include <string>
#include <utility>
#include <vector>

namespace engine {

class RectTransform : public Transform {
public:
    Vector2 AnchorMin() const { return anchorMin; }
    Vector2 AnchorMax() const { return anchorMax; }
    Vector2 Pivot() const { return pivot; }
    Vector2 SizeDelta() const { return sizeDelta; }
    // Anchors, pivot and size changes keep the anchored positions of this element and of
    // everything below it, so children anchored to an edge follow it.
    void SetAnchorMin(const Vector2& v);
    void SetAnchorMax(const Vector2& v);
    void SetAnchors(const Vector2& mn, const Vector2& mx);
    void SetPivot(const Vector2& v);
    void SetSizeDelta(const Vector2& v);
    // Sets the size whatever the anchors.
    void SetSize(const Vector2& size);
    // Anchors stretched over the whole parent, no margins.
    void Stretch();

    // The pivot's offset from the point the anchors (and the pivot) pick in the parent's rect.
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vector2& p);

    Vector2 Size() const;
    // The rectangle in local space, relative to the pivot.
    Rect LocalRect() const;
    // The bounding rectangle on screen, in pixels.
    Rect ScreenRect() const;
    bool ContainsScreenPoint(const Vector2& screenPoint) const;
    // The four corners on screen: bottom-left, top-left, top-right, bottom-right.
    void ScreenCorners(Vector2 out[4]) const;

private:
    friend class Canvas;
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    template <class F> void Relayout(F&& change) {
        std::vector<std::pair<RectTransform*, Vector2>> saved;
        Capture(saved);
        change();
        for (auto& [rt, anchored] : saved)
            rt->SetAnchoredPosition(anchored);
    }
    void Capture(std::vector<std::pair<RectTransform*, Vector2>>& out);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
};

// Gives an object a rect transform when it has only the plain one; returns it.
RectTransform& EnsureRectTransform(GameObject& object);

// A new active UI object with a rect transform under `parent` (null: a scene root).
RectTransform& CreateUIObject(std::string name, Transform* parent = nullptr);

} // namespace engine
