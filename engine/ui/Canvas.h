#pragma once
// The root of a piece of UI drawn over the screen. A root canvas covers the screen (scaled
// from a reference resolution when asked); canvases draw in sorting order, and a nested
// canvas with overrideSorting draws on its own at its own order.
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
public:
    int sortingOrder = 0;
    bool overrideSorting = false; // nested canvases only
    CanvasScaleMode scaleMode = CanvasScaleMode::ConstantPixelSize;
    float constantScaleFactor = 1.0f;
    Vector2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f; // 0 follows the width, 1 the height

    RectTransform& GetRectTransform() const { return static_cast<RectTransform&>(GetTransform()); }
    bool IsRootCanvas() const;
    Canvas& RootCanvas();
    // Whether it is drawn as a layer of its own (a root, or nested with overrideSorting).
    bool IsSortingRoot() const { return IsRootCanvas() || overrideSorting; }
    // The order it draws at: its own when it sorts on its own, else that of its sorting root.
    int EffectiveSortingOrder();
    float ScaleFactor() const;

    // Lays a root canvas over the screen; runs on enable and when the screen or scale changes.
    void ApplyScreen();
    bool NeedsScreenUpdate() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int appliedWidth = -1;
    int appliedHeight = -1;
    float appliedScale = -1;
};

} // namespace engine
