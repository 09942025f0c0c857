#pragma once
// A catalogue entry shared by characters and weapon paints: its ID (unique within its kind and
// the key of its unlock progress in the profile), its price in gems and the picture shown in
// slots and lists.
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include <string>

namespace game {

struct ShopItem {
    std::string ID;
    int cost = 0; // gems
    engine::Ref<engine::Sprite> display{};
};

} // namespace game
