/*
 * Each permitted enabling draws one palette colour, then walks the target slots, replacing each
 * slot's material with the manager's copy of its base in that colour.
 */
#include "game/world/RandomizeColor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/ExtraMaterialManager.h"

namespace game {

void RandomizeColor::OnEnable() {
    if (!onEnable && !firstTime) return;
    firstTime = false;
    const CustomColorOptions* palette = options.Get();
    if (!palette || palette->colors.empty()) {
        engine::Log::Error("random colour on \"{}\" has no palette to pick from", GetGameObject().Name());
        return;
    }
    // Drawn once before the loop, so all slots of the object get the same colour.
    const engine::Color color =
        palette->colors[size_t(engine::Random::Shared().Range(0, int(palette->colors.size())))];
    ExtraMaterialManager& materials = ExtraMaterialManager::Instance();
    // Resizing keeps the existing entries, so each slot's base and last copy survive from one
    // enabling to the next; clearing here would make the last copy the new base.
    tints.resize(targetMaterials.size());
    for (size_t i = 0; i < targetMaterials.size(); ++i) {
        const TargetMaterial& t = targetMaterials[i];
        Tint& tint = tints[i];
        engine::Material* current = t.SharedMaterial();
        if (!current) {
            engine::Log::Error("random colour on \"{}\" names slot {} of a renderer that has none",
                               GetGameObject().Name(), t.index);
            // Only this slot is passed over; the remaining ones are still tinted.
            continue;
        }
        if (current != tint.applied.Get()) tint.base = current;
        engine::Material& copy = materials.GetColorMat(*tint.base, color);
        t.renderer->SetSharedMaterialAt(t.index, &copy);
        tint.applied = &copy;
    }
}

} // namespace game
