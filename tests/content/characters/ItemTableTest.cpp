/*
 * Cross-checks the tables that describe weapons and items, which refer to each other by item id.
 * The item collection is compared with the firearm specs, the specs with the equipment objects
 * built for the hands, and the melee combos with the states of the character's animator
 * controller. An id, ammunition type or clip length changed in one table and not in the other
 * therefore fails here.
 */
#include "content/PhysicsLayers.h"
#include "content/Catalogues.h"
#include "content/PhysicsLayers.h"
#include "content/characters/CharacterAnimator.h"
#include "content/weapons/Weapons.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/Rigidbody.h"
#include "kits/character/ItemCollection.h"
#include "kits/character/combat/ShooterWeapon.h"
#include "tests/content/characters/ContentTest.h"
#include <map>
#include <set>

namespace {

using kits::ItemType;
namespace items = content::items;

class ItemTableTest : public testing_support::ContentTest {
protected:
    const kits::ItemCollection& Collection() {
        auto* c = engine::Assets::Shared().LoadData<kits::ItemCollection>(content::kItemCollectionAddress);
        EXPECT_NE(c, nullptr);
        return *c;
    }
};

TEST_F(ItemTableTest, IdentifiersFollowTheInventoryTheAimAndTheRefillRules) {
    const kits::ItemCollection& c = Collection();
    std::set<int> ids;
    for (const auto& d : c.items)
        EXPECT_TRUE(ids.insert(d.id).second) << "item " << d.id << " twice";

    // An id that must exist, with the type it must have. Giving a listed id to an item of another
    // type fails just as removing it does.
    struct Fixed {
        int id;
        ItemType type;
    };
    // The starting inventory (bare hands, the pistol, its rounds), then the rest of the
    // catalogue as the weapon window, the pickups and the refill offers name it.
    const Fixed fixed[] = {
        {items::kFists, ItemType::Melee},         {items::kPistol, ItemType::Shooter},
        {items::kPistolAmmo, ItemType::Ammo},     {items::kBat, ItemType::Melee},
        {items::kRifle, ItemType::Shooter},       {items::kShotgun, ItemType::Shooter},
        {items::kSniperRifle, ItemType::Shooter}, {items::kRocketLauncher, ItemType::Shooter},
        {items::kLaserRifle, ItemType::Shooter},  {items::kRifleAmmo, ItemType::Ammo},
        {items::kShotgunShells, ItemType::Ammo},  {items::kRockets, ItemType::Ammo},
        {items::kSniperAmmo, ItemType::Ammo},     {items::kLaserCells, ItemType::Ammo},
        {items::kGrenade, ItemType::Throwable},   {items::kMedkit, ItemType::Consumable},
    };
    for (const Fixed& f : fixed) {
        const kits::ItemDefinition* d = c.Find(f.id);
        ASSERT_NE(d, nullptr) << "item " << f.id;
        EXPECT_EQ(d->type, f.type) << "item " << f.id;
    }
    // This pins the numbers themselves, since the other checks would follow a renumbered constant.
    // The inner parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    EXPECT_EQ((std::vector{items::kFists, items::kPistol, items::kPistolAmmo}), (std::vector{0, 10, 14}));
    EXPECT_GE(c.Find(14)->maxStack, 16) << "the starting rounds fit one stack";

    // Every firearm's ammunition is an ammunition item with a refill price; only item 15, the
    // sniper rifle, aims, and it alone takes ammo 19.
    const std::set<int> refillable = {14, 13, 17, 18, 19, 2};
    // The ids are gathered from both sides, shooters from the item collection and described from
    // the firearm specs, to be compared as whole sets after the loop.
    std::set<int> shooters;
    for (const auto& d : c.items)
        if (d.type == ItemType::Shooter) shooters.insert(d.id);
    std::set<int> described;
    for (const content::FirearmSpec& f : content::Firearms()) {
        SCOPED_TRACE(f.name);
        described.insert(f.itemId);
        EXPECT_TRUE(refillable.count(f.ammoId));
        const kits::ItemDefinition* ammo = c.Find(f.ammoId);
        ASSERT_NE(ammo, nullptr);
        EXPECT_EQ(ammo->type, ItemType::Ammo);
        // Comparing two truth values tests both directions: item 15 must be aimable and every
        // other firearm must not be. The ammo check below works the same way, so a rifle that took
        // ammo 19 would give true against false and fail.
        EXPECT_EQ(f.isAimable, f.itemId == 15);
        EXPECT_EQ(f.ammoId == 19, f.itemId == 15);
        EXPECT_GT(f.clipSize, 0);
        EXPECT_GT(f.damage, 0);
        EXPECT_GT(f.fireRate, 0);
        EXPECT_GT(f.reloadTime, 0);
    }
    // Equality fails both for a shooter item without a spec and for a spec whose item is missing
    // or is not a shooter.
    EXPECT_EQ(described, shooters) << "every firearm of the catalogue is tuned";
}

TEST_F(ItemTableTest, EveryWeaponHasAModelInTheHandAndFirearmsTheirShots) {
    // Two bare transforms stand in for the hands, so the equipment can be built and inspected
    // without a character.
    auto& player = engine::GameObject::Create("Hands");
    auto& right = engine::GameObject::Create("RightHand", player).GetTransform();
    auto& left = engine::GameObject::Create("LeftHand", player).GetTransform();
    const std::vector<content::WeaponEquipment> table = content::BuildWeaponEquipments(right, left);

    // The map points into the table, which is const and lives to the end of the test, so the
    // pointers stay valid.
    std::map<int, const content::WeaponEquipment*> byItem;
    for (const auto& e : table) {
        EXPECT_TRUE(byItem.emplace(e.itemId, &e).second) << "item " << e.itemId << " twice";
        ASSERT_NE(e.equipment, nullptr);
        EXPECT_FALSE(e.equipment->ActiveSelf()) << "equipment waits inactive until equipped";
        // Every name other than RightArm selects the left hand here; the next check is what
        // rejects a name that is neither.
        engine::Transform& hand = e.equipPoint == "RightArm" ? right : left;
        EXPECT_TRUE(e.equipPoint == "RightArm" || e.equipPoint == "LeftArm") << e.equipPoint;
        EXPECT_EQ(e.equipment->GetTransform().Parent(), &hand);
        EXPECT_GT(e.equipment->GetTransform().ChildCount(), 0) << "a model to see";
    }
    for (const content::FirearmSpec& f : content::Firearms()) {
        SCOPED_TRACE(f.name);
        // This has to come before the indexing below, because operator[] on a missing id would
        // insert a null pointer and the line would then dereference it.
        ASSERT_TRUE(byItem.count(f.itemId));
        engine::GameObject& gun = *byItem[f.itemId]->equipment;
        auto* w = gun.GetComponent<kits::ShooterWeapon>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->ammoID, f.ammoId);
        EXPECT_EQ(w->clipSize, f.clipSize);
        EXPECT_EQ(w->ammoCount, f.clipSize) << "it comes loaded";
        EXPECT_EQ(w->isAimable, f.isAimable);
        EXPECT_TRUE(w->fireSound);
        ASSERT_TRUE(w->muzzle);
        // The muzzle must be a direct child of the gun, which makes its local z a distance
        // measured from the gun's own origin.
        EXPECT_EQ(w->muzzle->Parent(), &gun.GetTransform());
        EXPECT_GT(w->muzzle->LocalPosition().z, 0.1f) << "the muzzle is ahead of the grip";
        // A pooled copy needs a template; the shot flies on its own body, no gravity, on the
        // projectiles' layer.
        ASSERT_TRUE(w->projectileTemplate);
        EXPECT_NE(engine::Assets::Shared().EntryOf(*w->projectileTemplate), nullptr);
        EXPECT_EQ(w->projectileTemplate->Layer(), content::layers::Projectile);
        auto* body = w->projectileTemplate->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->UseGravity());
        // Holds in both directions: the rocket launcher must have a blast radius, and no other
        // firearm may have one.
        EXPECT_EQ(w->explosionRadius > 0, f.itemId == items::kRocketLauncher);
    }
    ASSERT_TRUE(byItem.count(items::kBat));
    const auto& bat = *byItem[items::kBat];
    // The blade is optional in an equipment entry, so its presence is asserted before it is read.
    // Its name is the one a combo strike may give as its member.
    ASSERT_TRUE(bat.blade.has_value());
    EXPECT_EQ(bat.blade->name, "Bat");
    ASSERT_TRUE(bat.blade->transform);
    EXPECT_EQ(bat.blade->transform->Parent(), &bat.equipment->GetTransform());
    EXPECT_TRUE(byItem.count(items::kGrenade));
    EXPECT_FALSE(byItem.count(items::kFists)) << "bare hands show nothing";
}

TEST_F(ItemTableTest, MeleeCombosPlayUpperBodyStrikesWithinTheirLength) {
    // Layers count from zero, so this is the controller's second layer. A strike whose state
    // exists only on another layer is not found.
    const engine::AnimatorControllerLayer& upper = content::CharacterController().Layer(1);
    for (const auto& combo : {content::FistCombo(), content::BatCombo()}) {
        ASSERT_FALSE(combo.empty());
        for (const kits::MeleeStrike& s : combo) {
            SCOPED_TRACE(s.animation);
            const engine::AnimatorState* state = upper.FindState(s.animation);
            ASSERT_NE(state, nullptr);
            EXPECT_NEAR(state->length, s.duration, 1e-4f) << "the strike lasts as long as its clip";
            // Exactly one event is required, so that events[0] exists and there is no doubt which
            // moment is the hit.
            ASSERT_EQ(state->events.size(), 1u);
            // The event time is a fraction of the clip, while the strike's window is in seconds.
            // An event 0.4 of the way through a 0.5 s state, for example, lands at 0.2 s. The
            // checks below then demand the order 0, activeStart, hit, activeEnd, duration, with no
            // two equal.
            const float hit = state->events[0].normalizedTime * state->length;
            EXPECT_LT(s.activeStart, hit);
            EXPECT_GT(s.activeEnd, hit);
            EXPECT_GT(s.activeStart, 0);
            EXPECT_LT(s.activeEnd, s.duration);
            // Each strike names the part that deals the damage: one of the two hands, or the blade
            // the bat's equipment declares.
            EXPECT_TRUE(s.member == "RightHand" || s.member == "LeftHand" || s.member == "Bat") << s.member;
        }
    }
}

} // namespace
