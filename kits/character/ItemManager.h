#pragma once
// The character's inventory: held items by identifier and amount, equip areas whose slot in
// hand is equipped with a short unequip/equip sequence, equip points that carry the visuals,
// and the start items given when the character begins.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "kits/character/EquipArea.h"
#include "kits/character/Item.h"
#include "kits/character/ItemCollection.h"
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kits {

struct EquipPoint {
    std::string name;
    engine::Ref<engine::Transform> defaultHandler; // where the equipped item's visual hangs
};

// The item-to-equipment table: the object that shows an item when it is equipped (a weapon's
// model with its shooter or melee parts), hanging under an equip point.
struct ItemEquipment {
    int itemId = 0;
    std::string equipPoint = "RightArm";
    engine::Ref<engine::GameObject> equipment;
};

class ItemManager : public engine::Component {
public:
    engine::Ref<ItemCollection> itemListData;
    std::vector<ItemReference> startItems;
    std::vector<EquipArea> equipAreas;
    std::vector<EquipPoint> equipPoints;
    std::vector<ItemEquipment> equipments;
    float unequipDelay = 0.3f; // game seconds between unequip started and finished
    float equipDelay = 0.5f;   // game seconds between equip started and finished

    // Raised with the equip area's index and the item.
    engine::Event<int, Item&> onStartEquipItem, onFinishEquipItem, onStartUnequipItem, onFinishUnequipItem;
    engine::Event<Item&> onAddItem;

    void Start() override;

    // Held stacks in the order they were added.
    const std::vector<std::unique_ptr<Item>>& Items() const { return items; }
    Item* GetItem(int id) const;
    int ItemCount(int id) const; // amount summed over stacks
    bool ContainItem(int id) const { return GetItem(id) != nullptr; }

    // Adds the amount to existing stacks first, then opens new ones. An equipable item is put
    // in a free slot when asked; `immediate` makes an automatic equip skip the delays. Returns
    // the last stack touched, or null for an identifier the collection lacks.
    Item* AddItem(const ItemReference& reference, bool immediate = false);
    void RemoveItem(Item& item);
    void DestroyAllItems();

    // The slot in hand of `area` becomes `slot`: the item in hand is unequipped, then the
    // slot's item equipped. A request during a running sequence takes over from where it is.
    void SetEquipSlot(int area, int slot, bool immediate = false);
    // The next slot holding an item, wrapping to the first.
    void NextEquipSlot(int area, bool immediate = false);
    void PreviousEquipSlot(int area, bool immediate = false);
    // Puts `item` in the first free slot of the first area that takes its kind; false if none.
    bool AddItemToEquipArea(Item& item, bool autoEquip = false, bool immediate = false);
    bool IsEquipping(int area) const;
    EquipPoint* FindEquipPoint(std::string_view name);
    // The equipment that shows `itemId`, or null when the table has none.
    engine::GameObject* GetEquipment(int itemId) const;

private:
    bool ValidArea(int area) const { return area >= 0 && area < int(equipAreas.size()); }
    void BeginSequence(int area, bool immediate);
    engine::Routine EquipSequence(int area);
    void UnequipNow(int area, Item& item);
    void EquipNow(int area, Item& item);
    // Hangs the item's equipment under its equip point and shows it, or hides it.
    void ShowEquipment(const Item& item, bool shown);

    std::vector<std::unique_ptr<Item>> items;
    std::vector<engine::RoutineHandle> sequences; // per equip area
};

} // namespace kits
