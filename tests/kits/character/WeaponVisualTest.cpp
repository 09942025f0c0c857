/*
 * Checks how hiding and drawing act on the equipped item's object, either at once by deactivating
 * it or over drawSeconds by scaling it. Hiding outlasts a change of equipment, so an item equipped
 * meanwhile stays inactive until DrawWeapons.
 */
#include "kits/character/combat/WeaponVisual.h"
#include "tests/kits/character/CombatFixture.h"

using namespace combat_test;

namespace {

TEST_F(CombatTest, WeaponsHideAtOnceOrOverTheDrawTimeAndStayHiddenThroughSwitches) {
    GiveWeapons();
    auto& visual = hero->AddComponent<WeaponVisual>();
    visual.drawSeconds = 0.25f;
    Frames(1);
    items->SetEquipSlot(0, 1);
    Frames(2);
    GameObject& gunObject = gun->GetGameObject();
    ASSERT_TRUE(gunObject.ActiveSelf());

    visual.HideWeapons(true);
    EXPECT_TRUE(visual.WeaponsHidden());
    EXPECT_FALSE(gunObject.ActiveSelf());
    items->SetEquipSlot(0, 0);
    Frames(2);
    EXPECT_FALSE(fistsEquipment->ActiveSelf()) << "equipped while hidden, still hidden";

    visual.DrawWeapons();
    EXPECT_TRUE(fistsEquipment->ActiveSelf());
    Frames(1);
    EXPECT_LT(fistsEquipment->GetTransform().LocalScale().x, 0.5f) << "grows in";
    Seconds(0.3);
    EXPECT_FLOAT_EQ(fistsEquipment->GetTransform().LocalScale().x, 1);

    visual.HideWeapons();
    // 0.12 s is about half of the 0.25 s draw time, so the object is smaller but still active. The
    // further 0.2 s makes 0.32 s, past the end.
    Seconds(0.12);
    EXPECT_TRUE(fistsEquipment->ActiveSelf()) << "still going away";
    EXPECT_LT(fistsEquipment->GetTransform().LocalScale().x, 0.8f);
    Seconds(0.2);
    EXPECT_FALSE(fistsEquipment->ActiveSelf());
    EXPECT_FLOAT_EQ(fistsEquipment->GetTransform().LocalScale().x, 1)
        << "its own scale kept for the next draw";

    // Drawn in the middle of going away: shown again at full size.
    visual.DrawWeapons();
    // Three frames end before the draw time does, so each call interrupts the change before it.
    Frames(3);
    visual.HideWeapons();
    Frames(3);
    visual.DrawWeapons();
    Seconds(0.3);
    EXPECT_TRUE(fistsEquipment->ActiveSelf());
    EXPECT_FLOAT_EQ(fistsEquipment->GetTransform().LocalScale().x, 1);
}

} // namespace
