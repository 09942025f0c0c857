#pragma once
// Tints material slots with one colour picked at random from a palette, each time the object
// is enabled (or only the first time). Objects tinted alike share one material copy.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/world/CustomColorOptions.h"
#include <vector>

namespace game {

class RandomizeColor : public engine::Component {
public:
    // One tinted slot.
    struct TargetMaterial {
        engine::Ref<engine::Renderer> renderer;
        int index = 0;
        // What the slot holds now; null without a renderer or slot.
        engine::Material* SharedMaterial() const {
            return renderer ? renderer->SharedMaterialAt(index) : nullptr;
        }
    };

    bool onEnable = true; // false: the colour is chosen once, at the first enabling
    engine::Ref<CustomColorOptions> options;
    std::vector<TargetMaterial> targetMaterials;
    bool firstTime = true;

    void OnEnable() override;

private:
    // Tints start from each slot's own material, never from the last tinted copy, so a reused
    // object gets the palette colour and not a copy of a copy; a material someone else put in
    // the slot since becomes the new base. One per target, by index.
    struct Tint {
        engine::Ref<engine::Material> base, applied;
    };
    std::vector<Tint> tints;
};

} // namespace game
