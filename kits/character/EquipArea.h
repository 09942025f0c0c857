#pragma once
// A group of equip slots of which one is in hand (weapons in slot order, bare hands first).
#include "engine/core/Ref.h"
#include "kits/character/Item.h"
#include <string>
#include <vector>

namespace kits {

struct EquipSlot {
    engine::Ref<Item> item;
    bool IsValid() const { return bool(item); }
};

struct EquipArea {
    std::string name;
    std::vector<ItemType> acceptedTypes;
    std::vector<EquipSlot> equipSlots;
    int indexOfEquippedItem = 0;           // the slot in hand
    engine::Ref<Item> currentEquippedItem; // set once its equip has finished
    engine::Ref<Item> equipping;           // between equip started and finished
    engine::Ref<Item> unequipping;         // between unequip started and finished

    bool Accepts(ItemType type) const {
        for (ItemType t : acceptedTypes)
            if (t == type) return true;
        return false;
    }
    Item* SlotItem(int index) const {
        return index >= 0 && index < int(equipSlots.size()) ? equipSlots[size_t(index)].item.Get() : nullptr;
    }
    int ValidSlotCount() const {
        int n = 0;
        for (const auto& s : equipSlots)
            n += s.IsValid() ? 1 : 0;
        return n;
    }
};

} // namespace kits
