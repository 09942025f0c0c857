#pragma once
// A gem pickup placed in a map; `index` is its position in the stage's list of gem pickups,
// which is how the profile remembers the ones still on offer today.
#include "game/catalog/ExtraCollectible.h"

namespace game {

class GemCollectible : public ExtraCollectible {
public:
    GemCollectible() { type = DropType::Premium; }
    int index = 0;
    int amount = 1;
};

} // namespace game
