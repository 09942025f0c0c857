#pragma once
// Gives one material slot of the object's renderer a random texture of a list each time the
// object is enabled; objects that land on the same texture share one material copy.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include <vector>

namespace game {

class RandomTexture : public engine::Component {
public:
    std::vector<engine::Ref<engine::Texture>> textureList;
    int targetMatIndex = 0;
    engine::Ref<engine::Renderer> targetRender; // the renderer on this object, found at creation

    void Awake() override;
    void OnEnable() override;

private:
    // Every retexture starts from the slot's own material, never from the last copy, so a
    // reused object keeps the look of its kind; a material someone else put there since
    // becomes the new base.
    engine::Ref<engine::Material> base;
    engine::Ref<engine::Material> applied;
};

} // namespace game
