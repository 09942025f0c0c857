#pragma once
// The catalogue of every item the character kit knows: identifiers, kinds and stack sizes.
// An item manager reads it to turn an item reference (identifier and amount) into held items.
#include "engine/core/Assets.h"
#include <string>
#include <vector>

namespace kits {

enum class ItemType { Melee, Shooter, Throwable, Ammo, Consumable };

struct ItemDefinition {
    int id = 0;
    std::string name;
    ItemType type = ItemType::Consumable;
    int maxStack = 1; // amounts beyond it open a new stack
};

class ItemCollection : public engine::DataAsset {
public:
    std::vector<ItemDefinition> items;

    const ItemDefinition* Find(int id) const {
        for (const auto& d : items)
            if (d.id == id) return &d;
        return nullptr;
    }
};

} // namespace kits
