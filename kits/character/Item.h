#pragma once
// Items held by an item manager, and the references (identifier, amount, what to do with it)
// through which items are given.
#include "engine/core/Object.h"
#include "kits/character/ItemCollection.h"

namespace kits {

struct ItemReference {
    int id = 0;
    int amount = 1;
    bool autoEquip = false;     // equip it as soon as it sits in a slot
    bool addToEquipArea = true; // put it in the first free slot of an equip area that takes it
};

// One held stack. An engine object so slots can hold it by Ref and see it go when removed.
class Item : public engine::Object {
public:
    Item(const ItemDefinition& definition, int amount)
        : Object(definition.name), id(definition.id), type(definition.type), maxStack(definition.maxStack),
          amount(amount) {}

    const int id;
    const ItemType type;
    const int maxStack;
    int amount;

    bool IsEquipable() const {
        return type == ItemType::Melee || type == ItemType::Shooter || type == ItemType::Throwable;
    }
};

} // namespace kits
