#pragma once
// Base of everything the UI draws (images, texts): a colour, whether pointers hit it, and the
// triangles it contributes to the frame's UI mesh in screen space.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include <vector>

namespace engine {

class Canvas;
class Texture;

struct UIVertex {
    Vector2 position; // screen pixels
    Vector2 uv;
    Color color;
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform& GetRectTransform() const { return static_cast<RectTransform&>(GetTransform()); }
    // The nearest enabled canvas above (or on) this object, or null.
    Canvas* GetCanvas() const;
    // The colour with the alpha of the canvas groups above applied.
    Color EffectiveColor() const;
    // Whether a pointer at this screen point hits it (ignores draw order and groups).
    virtual bool HitTest(const Vector2& screenPoint) const;
    // Appends whole triangles (three vertices each) in screen space.
    virtual void AppendMesh(std::vector<UIVertex>& out) const;
    // The texture the mesh samples, or null for plain colour.
    virtual Texture* MainTexture() const { return nullptr; }

    void Awake() override;
};

} // namespace engine
