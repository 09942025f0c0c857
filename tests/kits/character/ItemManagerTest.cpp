/*
 * Checks how the item manager stacks items, places them in equip slots and switches between them
 * over game time. The fixture builds a hero with a weapon area of four slots and a throwable area
 * of one, and writes the start and finish of each equip and unequip into a journal with the time.
 * Tests add items, request slots, let time pass and compare the journal, so the order, the delays
 * and missing entries are all checked together. Requests marked as immediate finish within the
 * call; the others need frames to run.
 */
#include "kits/character/ItemManager.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/support/TestEngine.h"
#include <cmath>
#include <fmt/format.h>

using namespace engine;
using kits::ItemManager;
using kits::ItemType;

namespace {

class ItemManagerTest : public testing_support::EngineTest {
protected:
    ItemManager* items = nullptr;
    std::vector<std::string> journal;

    void SetUp() override {
        EngineTest::SetUp();
        E().GetAssets().AddData("Items", [] {
            auto c = std::make_unique<kits::ItemCollection>();
            c->items = {{0, "Fists", ItemType::Melee, 1},
                        {10, "Pistol", ItemType::Shooter, 1},
                        {11, "Rifle", ItemType::Shooter, 1},
                        {14, "Rounds", ItemType::Ammo, 999},
                        {30, "Grenade", ItemType::Throwable, 10}};
            return c;
        });
        E().GetScenes().CreateEmptyScene("Test");
        auto& g = GameObject::Create("hero");
        // Kept inactive until the list, areas and listeners are in place, so the manager does not
        // start half set up.
        g.SetActive(false);
        items = &g.AddComponent<ItemManager>();
        items->itemListData = E().GetAssets().LoadData<kits::ItemCollection>("Items");
        auto& weapons = items->equipAreas.emplace_back();
        weapons.acceptedTypes = {ItemType::Melee, ItemType::Shooter};
        weapons.equipSlots.resize(4);
        auto& throwables = items->equipAreas.emplace_back();
        throwables.acceptedTypes = {ItemType::Throwable};
        throwables.equipSlots.resize(1);
        // Makes one listener for each kind of event, all writing the same form: time, event, area,
        // item. Times are rounded to a tenth, which hides the small overshoot of whole frames, so
        // delays must differ by more than that to be told apart.
        auto note = [this](const char* what) {
            return [this, what](int area, kits::Item& item) {
                journal.push_back(fmt::format("{:.1f} {} {} {}", Time::Now(), what, area, item.Name()));
            };
        };
        items->onStartUnequipItem.Add(note("unequip"));
        items->onFinishUnequipItem.Add(note("unequipped"));
        items->onStartEquipItem.Add(note("equip"));
        items->onFinishEquipItem.Add(note("equipped"));
        g.SetActive(true);
    }
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
    void RunSeconds(double s) { E().RunFor(s); }
    int SlotInHand() const { return items->equipAreas[0].indexOfEquippedItem; }
};

TEST_F(ItemManagerTest, AmountsFillStacksThenOpenNewOnesAndUnknownItemsAreRefused) {
    // The first stack holds 16 and has room for 983 more; of the 990 added next, the remaining 7
    // open a second stack, which makes 1006 in all.
    items->AddItem({14, 16});
    items->AddItem({14, 990});
    ASSERT_EQ(items->Items().size(), 2u);
    EXPECT_EQ(items->Items()[0]->amount, 999);
    EXPECT_EQ(items->Items()[1]->amount, 7);
    EXPECT_EQ(items->ItemCount(14), 1006);
    LogCapture log;
    EXPECT_EQ(items->AddItem({77, 1}), nullptr);
    EXPECT_TRUE(log.Contains("item 77"));
    // An amount of zero is refused like an unknown id: nothing is returned and no empty stack
    // appears.
    EXPECT_EQ(items->AddItem({14, 0}), nullptr);
    EXPECT_EQ(items->Items().size(), 2u);
    EXPECT_FALSE(items->equipAreas[0].equipSlots[0].IsValid()) << "ammunition is not equipped";
}

TEST_F(ItemManagerTest, SwitchingSlotsUnequipsThenEquipsOnGameTime) {
    items->AddItem({0, 1}, true);
    items->AddItem({10, 1}, true);
    items->AddItem({30, 2}, true);
    EXPECT_TRUE(items->equipAreas[1].equipSlots[0].IsValid()) << "each kind goes to the area that takes it";
    EXPECT_TRUE(items->equipAreas[0].equipSlots[1].IsValid());
    items->SetEquipSlot(0, 0, true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"0.0 equip 0 Fists", "0.0 equipped 0 Fists"}));

    // The slot index changes at once, while the hands follow: 0.3 s to put the fists away and then
    // 0.5 s to draw the pistol, so it is equipped at 0.8.
    items->SetEquipSlot(0, 1);
    EXPECT_EQ(SlotInHand(), 1);
    EXPECT_TRUE(items->IsEquipping(0));
    RunSeconds(1.0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"0.0 unequip 0 Fists", "0.3 unequipped 0 Fists",
                                                "0.3 equip 0 Pistol", "0.8 equipped 0 Pistol"}));
    EXPECT_EQ(items->equipAreas[0].currentEquippedItem.Get(), items->GetItem(10));
    // Asking for the slot already in hand starts no new switch.
    items->SetEquipSlot(0, 1);
    EXPECT_FALSE(items->IsEquipping(0)) << "the slot already in hand";
}

TEST_F(ItemManagerTest, ARequestDuringASwitchTakesOverAndEveryEquipIsMatchedByAnUnequip) {
    items->AddItem({0, 1}, true);
    items->AddItem({10, 1}, true);
    items->AddItem({11, 1}, true);
    items->SetEquipSlot(0, 0, true);
    Take();
    items->SetEquipSlot(0, 1);
    RunSeconds(0.5); // pistol half drawn
    // At 0.5 the pistol has been on its way for 0.2 s. It is put away from there, 0.5 to 0.8, and
    // the rifle follows until 1.3. The pistol has an "equip" and an "unequip" but no "equipped".
    items->SetEquipSlot(0, 2);
    RunSeconds(1.0);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"0.0 unequip 0 Fists", "0.3 unequipped 0 Fists", "0.3 equip 0 Pistol",
                                        "0.5 unequip 0 Pistol", "0.8 unequipped 0 Pistol",
                                        "0.8 equip 0 Rifle", "1.3 equipped 0 Rifle"}));
}

TEST_F(ItemManagerTest, NextAndPreviousSkipEmptySlotsAndWrap) {
    items->AddItem({0, 1}, true);
    items->AddItem({11, 1}, true);
    auto& slots = items->equipAreas[0].equipSlots;
    // Items fill the slots from the front, so the rifle lands in slot 1; the swap moves it to slot
    // 3 to leave a gap of two.
    std::swap(slots[1], slots[3]); // fists, empty, empty, rifle
    items->NextEquipSlot(0, true);
    EXPECT_EQ(SlotInHand(), 3);
    items->NextEquipSlot(0, true);
    EXPECT_EQ(SlotInHand(), 0);
    // Going back from slot 0 wraps round to the end, where the rifle is.
    items->PreviousEquipSlot(0, true);
    EXPECT_EQ(SlotInHand(), 3);
    LogCapture log;
    // The area has slots 0 to 3. A slot out of range is logged and leaves the current one in hand.
    items->SetEquipSlot(0, 9);
    EXPECT_EQ(SlotInHand(), 3);
    EXPECT_TRUE(log.Contains("slot 9"));
}

TEST_F(ItemManagerTest, RemovingItemsEmptiesSlotsAndUnequipsWhatIsInHand) {
    // The last argument makes the equip immediate; the same request further down leaves it out and
    // takes 0.5 s.
    items->AddItem({10, 1, true, true}, true);
    EXPECT_EQ(items->equipAreas[0].currentEquippedItem.Get(), items->GetItem(10)) << "equipped automatically";
    items->AddItem({14, 30});
    Take();
    items->DestroyAllItems();
    EXPECT_TRUE(items->Items().empty());
    EXPECT_FALSE(items->equipAreas[0].equipSlots[0].IsValid());
    EXPECT_FALSE(items->equipAreas[0].currentEquippedItem);
    // Both entries carry the same time: an item that is being destroyed does not wait for the 0.3
    // s of a normal unequip.
    EXPECT_EQ(Take(), (std::vector<std::string>{"0.0 unequip 0 Pistol", "0.0 unequipped 0 Pistol"}));

    items->AddItem({10, 1, true, true}); // equipping takes its time
    RunSeconds(0.2);
    items->RemoveItem(*items->GetItem(10));
    // Runs well past 0.5, when the equip would have finished, so a late "equipped" for the removed
    // item would show up in the journal.
    RunSeconds(1.0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"0.0 equip 0 Pistol", "0.2 unequip 0 Pistol",
                                                "0.2 unequipped 0 Pistol"}))
        << "an item taken away mid-equip is never reported equipped";
}

TEST_F(ItemManagerTest, StartItemsArriveBeforeTheFirstFrameInOrder) {
    auto& g = GameObject::Create("other");
    auto& other = g.AddComponent<ItemManager>();
    other.itemListData = items->itemListData;
    // Set after the component was added, which works because the list is read at the manager's
    // start in the first frame and not when it is created.
    other.startItems = {{0, 1}, {10, 1}, {14, 16}};
    EXPECT_TRUE(other.Items().empty());
    Frames(1);
    ASSERT_EQ(other.Items().size(), 3u);
    EXPECT_EQ(other.Items()[2]->id, 14);
    EXPECT_EQ(other.Items()[2]->amount, 16);
}

} // namespace
