#pragma once
// A catalogue entry shared by characters and weapon paints: its ID (unique within its kind and
// the key of its unlock progress in the profile) and its price in gems.
#include <string>

namespace game {

struct ShopItem {
    std::string ID;
    int cost = 0; // gems
};

} // namespace game
