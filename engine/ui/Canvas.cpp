/*
 * Decides which canvas governs a piece of UI, and fits root canvases to the screen. Enabling a
 * canvas applies the screen before registering it with the UI system. ApplyScreen records the size
 * and scale it used, and NeedsScreenUpdate compares them with the current ones. Disabled canvases
 * higher up are skipped, so they don't make a canvas nested.
 */
#include "engine/ui/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/ui/UISystem.h"
#include <algorithm>
#include <cmath>

namespace engine {

bool Canvas::IsRootCanvas() const {
    for (GameObject* g = GetGameObject().Parent(); g; g = g->Parent())
        if (auto* c = g->GetComponent<Canvas>(); c && c->IsEnabled()) return false;
    return true;
}

Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    for (GameObject* g = GetGameObject().Parent(); g; g = g->Parent())
        if (auto* c = g->GetComponent<Canvas>(); c && c->IsEnabled()) root = c;
    return *root;
}

int Canvas::EffectiveSortingOrder() {
    // Starts at this object, so an enabled sorting root answers for itself. The fallback below
    // serves a disabled canvas with no enabled one above.
    for (GameObject* g = &GetGameObject(); g; g = g->Parent())
        if (auto* c = g->GetComponent<Canvas>(); c && c->IsEnabled() && c->IsSortingRoot())
            return c->sortingOrder;
    return sortingOrder;
}

float Canvas::ScaleFactor() const {
    if (!IsRootCanvas()) return const_cast<Canvas*>(this)->RootCanvas().ScaleFactor();
    if (scaleMode == CanvasScaleMode::ConstantPixelSize)
        return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
    const Engine& e = Engine::Get();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    // Blend in log space so that doubling width and halving height cancel out at 0.5.
    const float lw = std::log2(float(e.ScreenWidth()) / referenceResolution.x);
    const float lh = std::log2(float(e.ScreenHeight()) / referenceResolution.y);
    // With a 1920x1080 reference on a 3840x1080 screen, lw is 1 and lh is 0, so a match of 0.5
    // gives 2^0.5, about 1.41.
    return std::exp2(Lerp(lw, lh, std::clamp(matchWidthOrHeight, 0.0f, 1.0f)));
}

bool Canvas::NeedsScreenUpdate() const {
    const Engine& e = Engine::Get();
    return appliedWidth != e.ScreenWidth() || appliedHeight != e.ScreenHeight() ||
           appliedScale != ScaleFactor();
}

void Canvas::ApplyScreen() {
    if (!IsRootCanvas()) return;
    const Engine& e = Engine::Get();
    const float s = ScaleFactor();
    RectTransform& rt = GetRectTransform();
    rt.Relayout([&] {
        rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
        rt.pivot = {0.5f, 0.5f};
        // Dividing by the scale offsets the local scale set next: at 2, a 3840-pixel screen gets a
        // 1920-unit canvas.
        rt.sizeDelta = Vector2(float(e.ScreenWidth()), float(e.ScreenHeight())) / s;
        rt.SetLocalScale(Vector3(s, s, s));
    });
    // The canvas itself is placed by the screen, not by its anchored position.
    rt.SetRotation(QuatIdentity());
    rt.SetPosition(Vector3(e.ScreenWidth() * 0.5f, e.ScreenHeight() * 0.5f, 0));
    appliedWidth = e.ScreenWidth();
    appliedHeight = e.ScreenHeight();
    appliedScale = s;
}

void Canvas::Awake() {
    // GetRectTransform casts unchecked, so the RectTransform must exist before OnEnable lays out
    // the canvas.
    EnsureRectTransform(GetGameObject());
}

void Canvas::OnEnable() {
    ApplyScreen();
    UISystem::Get().Register(*this);
}

void Canvas::OnDisable() {
    if (auto* ui = Engine::Get().FindSystem<UISystem>()) ui->Unregister(*this);
}

} // namespace engine
