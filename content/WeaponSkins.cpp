#include "content/Catalogues.h"
#include "engine/core/Assets.h"
#include "game/ui/WeaponSkinItem.h"
#include <memory>
#include <string>

namespace content {

namespace {
struct PaintSpec {
    const char* name;
    int cost; // gems
};
// "Classic" sorts first, so it is what every family wears until the player picks a paint.
constexpr PaintSpec kPaints[] = {{"Classic", 0}, {"Desert", 75}, {"Neon", 150}};
} // namespace

void RegisterWeaponSkins(engine::Assets& assets) {
    for (game::WeaponSkinType type : game::kWeaponSkinTypes) {
        for (const PaintSpec& paint : kPaints) {
            const std::string id = std::string(game::WeaponSkinTypeName(type)) + paint.name;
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
