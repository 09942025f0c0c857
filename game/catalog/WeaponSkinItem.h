#pragma once
// One paint of a weapon family, as a data asset the registry indexes by family and ID.
#include "engine/core/Assets.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "game/catalog/ShopItem.h"
#include "game/catalog/WeaponSkinType.h"

namespace game {

class WeaponSkinItem : public engine::DataAsset {
public:
    using DataAsset::DataAsset;
    WeaponSkinType type = WeaponSkinType::Pistol;
    ShopItem itemInfo;
    engine::Ref<engine::Sprite> UIDisplay; // the large preview, also the family tab's icon
    engine::Ref<engine::Texture> texture;  // what the weapon is drawn with
};

} // namespace game
