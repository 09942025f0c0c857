#pragma once
// A texture shown as it is, without a sprite: what a camera draws into (the minimap) or a
// picture made while the game runs. The UV rectangle picks the part of the texture shown.
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

class RawImage : public Graphic {
public:
    Ref<Texture> texture;
    Rect uvRect{0, 0, 1, 1}; // normalised texture coordinates, origin at the bottom-left

    void AppendMesh(std::vector<UIVertex>& out) const override;
    Texture* MainTexture() const override { return texture.Get(); }
};

} // namespace engine
