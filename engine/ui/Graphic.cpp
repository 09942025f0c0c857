/*
 * Supplies the default behaviour of a drawn element: a rectangular hit area and a textured quad
 * tinted by its effective colour.
 */
#include "engine/ui/Graphic.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

Canvas* Graphic::GetCanvas() const {
    for (GameObject* g = &GetGameObject(); g; g = g->Parent())
        if (auto* c = g->GetComponent<Canvas>(); c && c->IsEnabled()) return c;
    return nullptr;
}

Color Graphic::EffectiveColor() const {
    Color c = color;
    // Only the copy is faded: a colour alpha of 0.8 under a group at 0.5 draws at 0.4.
    c.a *= CanvasGroup::AlphaFor(GetGameObject());
    return c;
}

bool Graphic::HitTest(const Vector2& screenPoint) const {
    return GetRectTransform().ContainsScreenPoint(screenPoint);
}

void Graphic::AppendMesh(std::vector<UIVertex>& out) const {
    Vector2 c[4];
    GetRectTransform().ScreenCorners(c);
    const Color col = EffectiveColor();
    // Listed in the corner order of ScreenCorners: bottom-left, top-left, top-right, bottom-right.
    const Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i : {0, 1, 2, 0, 2, 3})
        out.push_back({c[i], uv[i], col});
}

void Graphic::Awake() {
    EnsureRectTransform(GetGameObject());
}

} // namespace engine
