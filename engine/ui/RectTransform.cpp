/*
 * Computes the layout of a UI element from its parent's rectangle, its anchors, pivot and size
 * delta. The local position is what is kept; the anchored position is derived from it and the
 * anchor reference, so changing anchors, pivot or size alters what it reads, here or in children.
 * Sizes are not cached: each query climbs through the parent rectangles.
 */
#include "engine/ui/RectTransform.h"
#include "engine/core/GameObject.h"
#include <algorithm>
#include <cmath>

namespace engine {

// Records parents before their children. A child without a RectTransform is skipped together with
// everything below it.
void RectTransform::Capture(std::vector<std::pair<RectTransform*, Vector2>>& out) {
    out.emplace_back(this, AnchoredPosition());
    for (const auto& child : GetGameObject().Children())
        if (auto* rt = dynamic_cast<RectTransform*>(&child->GetTransform())) rt->Capture(out);
}

void RectTransform::SetAnchorMin(const Vector2& v) {
    Relayout([&] { anchorMin = v; });
}
void RectTransform::SetAnchorMax(const Vector2& v) {
    Relayout([&] { anchorMax = v; });
}
void RectTransform::SetAnchors(const Vector2& mn, const Vector2& mx) {
    Relayout([&] {
        anchorMin = mn;
        anchorMax = mx;
    });
}
void RectTransform::SetPivot(const Vector2& v) {
    Relayout([&] { pivot = v; });
}
void RectTransform::SetSizeDelta(const Vector2& v) {
    Relayout([&] { sizeDelta = v; });
}

void RectTransform::SetSize(const Vector2& size) {
    const Rect p = ParentRect();
    // The size delta is what the anchors don't supply: for a width of 150 between anchors 0 and 1
    // of a 200-wide parent, it is -50.
    const Vector2 anchorSpan = (anchorMax - anchorMin) * p.Size();
    SetSizeDelta(size - anchorSpan);
}

void RectTransform::Stretch() {
    Relayout([&] {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
    });
    // Done after the anchors change, because the position is measured from the reference they
    // define.
    SetAnchoredPosition({0, 0});
}

Rect RectTransform::ParentRect() const {
    if (const Transform* p = Parent())
        if (const auto* rt = dynamic_cast<const RectTransform*>(p)) return rt->LocalRect();
    // Without a RectTransform parent the rectangle is empty, so anchors have no effect and the
    // size equals sizeDelta.
    return {};
}

Vector2 RectTransform::AnchorReference() const {
    const Rect p = ParentRect();
    const Vector2 aMin = p.Min() + anchorMin * p.Size();
    const Vector2 aMax = p.Min() + anchorMax * p.Size();
    // The pivot picks the point between the anchors: spanning -100 to 100, a pivot of 0.25 gives
    // -50.
    return aMin + (aMax - aMin) * pivot;
}

Vector2 RectTransform::AnchoredPosition() const {
    return Vector2(LocalPosition()) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(const Vector2& a) {
    const Vector2 p = AnchorReference() + a;
    SetLocalPosition(Vector3(p.x, p.y, LocalPosition().z));
}

Vector2 RectTransform::Size() const {
    const Rect p = ParentRect();
    return (anchorMax - anchorMin) * p.Size() + sizeDelta;
}

Rect RectTransform::LocalRect() const {
    const Vector2 s = Size();
    // The local origin sits at the pivot, so a width of 100 with pivot 0.25 runs from -25 to 75.
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::ScreenCorners(Vector2 out[4]) const {
    const Rect r = LocalRect();
    // The mesh builders pair their UVs with this order, so it must not change.
    const Vector3 local[4] = {
        {r.x, r.y, 0}, {r.x, r.y + r.height, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x + r.width, r.y, 0}};
    const Matrix4& m = LocalToWorld();
    for (int i = 0; i < 4; ++i)
        out[i] = Vector2(m * Vector4(local[i], 1.0f));
}

Rect RectTransform::ScreenRect() const {
    Vector2 c[4];
    ScreenCorners(c);
    // Taking the extremes gives a rotated element its bounding box, which is larger than the
    // element itself.
    Vector2 mn = c[0], mx = c[0];
    for (int i = 1; i < 4; ++i) {
        mn = glm::min(mn, c[i]);
        mx = glm::max(mx, c[i]);
    }
    return Rect::FromMinMax(mn, mx);
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) const {
    // The element lies in its local z = 0 plane, so the screen point maps back through the
    // 2D part of the matrix; a collapsed element (scale 0, as a pop-in starts) covers nothing.
    const Matrix4& m = LocalToWorld();
    const glm::mat2 a{Vector2(m[0]), Vector2(m[1])};
    if (std::abs(glm::determinant(a)) < 1e-12f) return false;
    const Vector2 local = glm::inverse(a) * (screenPoint - Vector2(m[3]));
    return LocalRect().Contains(local);
}

// Canvas and Graphic call this from Awake, since their GetRectTransform casts without checking.
RectTransform& EnsureRectTransform(GameObject& object) {
    if (auto* rt = dynamic_cast<RectTransform*>(&object.GetTransform())) return *rt;
    return object.AddComponent<RectTransform>();
}

RectTransform& CreateUIObject(std::string name, Transform* parent) {
    GameObject& g = GameObject::Create(std::move(name), parent);
    return g.AddComponent<RectTransform>();
}

} // namespace engine
