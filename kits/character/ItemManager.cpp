/*
 * Keeps the held stacks and moves them in and out of the hand. A new stack goes from AddItem to
 * AddItemToEquipArea and, if it equips itself, on to SetEquipSlot and BeginSequence, which either
 * swaps at once or starts EquipSequence. Both ways end in UnequipNow and EquipNow, which switch
 * the visuals and raise the finish events. Each area's current, equipping and unequipping
 * references record how far a swap has got, so that BeginSequence and RemoveItem can settle one
 * that is cut short.
 */
#include "kits/character/ItemManager.h"
#include "engine/core/Log.h"
#include <algorithm>

namespace kits {

void ItemManager::Start() {
    // Equipment shows only while its item is in hand.
    for (const ItemEquipment& e : equipments) {
        bool inHand = false;
        for (const EquipArea& a : equipAreas)
            inHand = inHand || (a.currentEquippedItem && a.currentEquippedItem->id == e.itemId);
        if (e.equipment && !inHand) e.equipment->SetActive(false);
    }
    for (const ItemReference& r : startItems)
        AddItem(r, true);
}

Item* ItemManager::GetItem(int id) const {
    for (const auto& i : items)
        if (i->id == id) return i.get();
    return nullptr;
}

int ItemManager::ItemCount(int id) const {
    int n = 0;
    for (const auto& i : items)
        if (i->id == id) n += i->amount;
    return n;
}

Item* ItemManager::AddItem(const ItemReference& reference, bool immediate) {
    const ItemDefinition* def = itemListData ? itemListData->Find(reference.id) : nullptr;
    if (!def) {
        engine::Log::Warning("item {} is not in the item collection of \"{}\"; not added", reference.id,
                             GetGameObject().Name());
        return nullptr;
    }
    if (reference.amount <= 0) return nullptr;
    // At least 1, since a stack size of zero would make the loop that opens stacks take nothing
    // and never end.
    const int maxStack = std::max(1, def->maxStack);
    int left = reference.amount;
    Item* last = nullptr;
    for (auto& i : items) {
        if (left == 0) break;
        if (i->id != def->id || i->amount >= maxStack) continue;
        // With stacks of 30, a held stack of 20 and 50 to add, 10 go here and the remaining 40
        // open stacks of 30 and 10. Only those two raise onAddItem; a topped-up stack does not.
        const int take = std::min(left, maxStack - i->amount);
        i->amount += take;
        left -= take;
        last = i.get();
    }
    // All new stacks are stored before the first event, so a listener that asks ItemCount already
    // sees the full amount.
    std::vector<Item*> opened;
    while (left > 0) {
        const int take = std::min(left, maxStack);
        items.push_back(std::make_unique<Item>(*def, take));
        opened.push_back(items.back().get());
        left -= take;
    }
    for (Item* i : opened) {
        last = i;
        onAddItem.Raise(*i);
        if (reference.addToEquipArea && i->IsEquipable())
            AddItemToEquipArea(*i, reference.autoEquip, immediate);
    }
    return last;
}

void ItemManager::RemoveItem(Item& item) {
    // A running sequence skips whatever is gone; the notifications owed for it are raised here.
    for (size_t a = 0; a < equipAreas.size(); ++a) {
        EquipArea& area = equipAreas[a];
        if (area.currentEquippedItem == &item || area.equipping == &item) {
            // Cleared before the events so that listeners find nothing in hand. Start and finish
            // follow each other without the delay, because the item is about to go.
            area.currentEquippedItem = nullptr;
            area.equipping = nullptr;
            onStartUnequipItem.Raise(int(a), item);
            UnequipNow(int(a), item);
        } else if (area.unequipping == &item) {
            area.unequipping = nullptr;
            UnequipNow(int(a), item);
        }
        for (auto& slot : area.equipSlots)
            if (slot.item == &item) slot.item = nullptr;
    }
    // Erasing destroys the item, so it comes after the events and the slots; `item` must not be
    // used past this point.
    auto it = std::find_if(items.begin(), items.end(), [&](auto& p) { return p.get() == &item; });
    if (it != items.end()) items.erase(it);
}

void ItemManager::DestroyAllItems() {
    while (!items.empty())
        RemoveItem(*items.back());
}

bool ItemManager::AddItemToEquipArea(Item& item, bool autoEquip, bool immediate) {
    for (size_t a = 0; a < equipAreas.size(); ++a) {
        EquipArea& area = equipAreas[a];
        if (!area.Accepts(item.type)) continue;
        for (size_t s = 0; s < area.equipSlots.size(); ++s) {
            // A full area is passed over, so the item can land in a later area that accepts its
            // type.
            if (area.equipSlots[s].IsValid()) continue;
            area.equipSlots[s].item = &item;
            if (autoEquip) SetEquipSlot(int(a), int(s), immediate);
            return true;
        }
    }
    return false;
}

void ItemManager::SetEquipSlot(int area, int slot, bool immediate) {
    if (!ValidArea(area) || slot < 0 || slot >= int(equipAreas[size_t(area)].equipSlots.size())) {
        engine::Log::Warning("equip slot {} of area {} does not exist on \"{}\"", slot, area,
                             GetGameObject().Name());
        return;
    }
    EquipArea& a = equipAreas[size_t(area)];
    const bool running = size_t(area) < sequences.size() && IsRoutineRunning(sequences[size_t(area)]);
    // Two nulls match as well: choosing the empty slot already in hand does nothing. While a
    // sequence runs the request goes through, even for the same slot.
    if (!running && a.indexOfEquippedItem == slot && a.currentEquippedItem == a.SlotItem(slot)) return;
    a.indexOfEquippedItem = slot;
    BeginSequence(area, immediate);
}

void ItemManager::NextEquipSlot(int area, bool immediate) {
    if (!ValidArea(area)) return;
    const EquipArea& a = equipAreas[size_t(area)];
    const int n = int(a.equipSlots.size());
    for (int step = 1; step <= n; ++step) {
        // With 4 slots and slot 3 in hand this tries 0, 1, 2 and last 3 itself, so a lone item
        // finds its own slot again.
        const int s = (a.indexOfEquippedItem + step) % n;
        if (a.equipSlots[size_t(s)].IsValid()) {
            SetEquipSlot(area, s, immediate);
            return;
        }
    }
}

void ItemManager::PreviousEquipSlot(int area, bool immediate) {
    if (!ValidArea(area)) return;
    const EquipArea& a = equipAreas[size_t(area)];
    const int n = int(a.equipSlots.size());
    for (int step = 1; step <= n; ++step) {
        // The remainder of a negative number is negative in C++, hence the added n: from slot 0 of
        // 4, step 1 gives -1, then 3.
        const int s = ((a.indexOfEquippedItem - step) % n + n) % n;
        if (a.equipSlots[size_t(s)].IsValid()) {
            SetEquipSlot(area, s, immediate);
            return;
        }
    }
}

bool ItemManager::IsEquipping(int area) const {
    // A negative area turns into a huge size_t and fails the size test, so it answers false.
    return size_t(area) < sequences.size() && IsRoutineRunning(sequences[size_t(area)]);
}

EquipPoint* ItemManager::FindEquipPoint(std::string_view name) {
    for (auto& p : equipPoints)
        if (p.name == name) return &p;
    return nullptr;
}

void ItemManager::BeginSequence(int area, bool immediate) {
    if (sequences.size() < equipAreas.size()) sequences.resize(equipAreas.size());
    EquipArea& a = equipAreas[size_t(area)];
    // The stopped routine will not get past its wait, so whatever it still owed has to be settled
    // below before a new swap begins.
    StopRoutine(sequences[size_t(area)]);
    // An unequip cut short finishes now; an equip cut short counts as done, so it is
    // unequipped like any item in hand.
    if (Item* leaving = a.unequipping.Get()) {
        a.unequipping = nullptr;
        UnequipNow(area, *leaving);
    }
    if (Item* half = a.equipping.Get()) {
        a.equipping = nullptr;
        a.currentEquippedItem = half;
    }
    // A component that is inactive or disabled swaps without delays, whatever the caller asked
    // for.
    if (immediate || !IsActiveAndEnabled()) {
        if (Item* old = a.currentEquippedItem.Get()) {
            a.currentEquippedItem = nullptr;
            onStartUnequipItem.Raise(area, *old);
            UnequipNow(area, *old);
        }
        if (Item* next = a.SlotItem(a.indexOfEquippedItem)) {
            onStartEquipItem.Raise(area, *next);
            EquipNow(area, *next);
        }
        return;
    }
    sequences[size_t(area)] = StartRoutine(EquipSequence(area));
}

engine::Routine ItemManager::EquipSequence(int area) {
    if (Item* old = equipAreas[size_t(area)].currentEquippedItem.Get()) {
        // The item may be removed during the wait. RemoveItem has then raised the finish event
        // itself, and the empty reference keeps it from being raised twice.
        engine::Ref<Item> held(old);
        equipAreas[size_t(area)].currentEquippedItem = nullptr;
        equipAreas[size_t(area)].unequipping = old;
        onStartUnequipItem.Raise(area, *old);
        co_await engine::WaitForSeconds{unequipDelay};
        // The area is looked up by index again after each wait, since a reference kept across it
        // would dangle if the vector had grown.
        equipAreas[size_t(area)].unequipping = nullptr;
        if (held) UnequipNow(area, *held);
    }
    EquipArea& a = equipAreas[size_t(area)];
    // Read only after the unequip, so an item put in or taken out of the slot during that delay is
    // taken into account. An empty slot ends the sequence with nothing in hand.
    Item* next = a.SlotItem(a.indexOfEquippedItem);
    if (!next) co_return;
    engine::Ref<Item> target(next);
    a.equipping = next;
    onStartEquipItem.Raise(area, *next);
    co_await engine::WaitForSeconds{equipDelay};
    equipAreas[size_t(area)].equipping = nullptr;
    if (target) EquipNow(area, *target);
}

void ItemManager::ShowEquipment(const Item& item, bool shown) {
    for (const ItemEquipment& e : equipments) {
        if (e.itemId != item.id || !e.equipment) continue;
        if (shown) {
            EquipPoint* point = FindEquipPoint(e.equipPoint);
            if (point && point->defaultHandler)
                e.equipment->GetTransform().SetParent(point->defaultHandler.Get(), false);
            else
                engine::Log::Warning(
                    "equip point \"{}\" of item {} has no handler on \"{}\"; equipment left where it is",
                    e.equipPoint, item.id, GetGameObject().Name());
        }
        e.equipment->SetActive(shown);
    }
}

void ItemManager::UnequipNow(int area, Item& item) {
    ShowEquipment(item, false);
    onFinishUnequipItem.Raise(area, item);
}

void ItemManager::EquipNow(int area, Item& item) {
    // Set before the event, so listeners to the finished equip already find the item in hand.
    equipAreas[size_t(area)].currentEquippedItem = &item;
    ShowEquipment(item, true);
    onFinishEquipItem.Raise(area, item);
}

engine::GameObject* ItemManager::GetEquipment(int itemId) const {
    for (const ItemEquipment& e : equipments)
        if (e.itemId == itemId) return e.equipment.Get();
    return nullptr;
}

} // namespace kits
