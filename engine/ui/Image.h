#pragma once
// A sprite or a plain-coloured rectangle; a filled image shows only part of itself, cut
// horizontally, vertically or radially by its fill amount (progress bars, countdown rings).
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
// radial 0 bottom, 1 right, 2 top, 3 left.

class Image : public Graphic {
public:
    Ref<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;

    float FillAmount() const { return fillAmount; }
    // Clamped to [0, 1]; a value that is not a number reads as 0.
    void SetFillAmount(float amount);

    void AppendMesh(std::vector<UIVertex>& out) const override;
    Texture* MainTexture() const override;

private:
    float fillAmount = 1.0f;
};

} // namespace engine
