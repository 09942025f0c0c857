/*
 * Registers a data asset for each pairing of weapon family and paint, with a callback that builds
 * the skin item and fills in its type, ID and cost.
 */
#include "content/Catalogues.h"
#include "engine/core/Assets.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "game/catalog/WeaponSkinItem.h"
#include <memory>
#include <string>

namespace content {

namespace {
struct PaintSpec {
    const char* name;
    int cost;           // gems
    engine::Color a, b; // the pattern's two colours
};
// "Classic" sorts first, so it is what every family wears until the player picks a paint.
constexpr PaintSpec kPaints[] = {
    {"Classic", 0, {0.25f, 0.25f, 0.27f, 1}, {0.30f, 0.30f, 0.32f, 1}},
    {"Desert", 75, {0.80f, 0.68f, 0.45f, 1}, {0.55f, 0.42f, 0.25f, 1}},
    {"Neon", 150, {0.95f, 0.10f, 0.80f, 1}, {0.10f, 0.90f, 0.95f, 1}},
};
} // namespace

void RegisterWeaponSkins(engine::Assets& assets) {
    for (game::WeaponSkinType type : game::kWeaponSkinTypes) {
        for (const PaintSpec& paint : kPaints) {
            // The id is the family name followed by the paint name, so paint names must differ or
            // two skins of a family would share a path.
            const std::string id = std::string(game::WeaponSkinTypeName(type)) + paint.name;
            // The callback captures copies because id is a loop local and would be gone by the
            // time a later call needed it.
            assets.AddData("WeaponSkins/" + id,
                           [type, id, paint] {
                               auto skin = std::make_unique<game::WeaponSkinItem>(id);
                               skin->type = type;
                               skin->itemInfo.ID = id;
                               skin->itemInfo.cost = paint.cost;
                               return skin;
                           },
                           {"WeaponSkin"});
        }
    }
}

} // namespace content
