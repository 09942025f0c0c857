/*
 * Builds a small shooting range for combat tests: a hero at the origin whose gun fires straight
 * ahead along z, and helpers that place boxes in its path. Set-up registers the item list and
 * projectile templates first, then creates the scene and loads them into the hero's components.
 * The gun is put straight into the shooter's hand, so a test can fire without going through the
 * inventory. Tests about equipping call `GiveWeapons` instead, which hands that choice to the item
 * manager. Hits and shots reported by the shooter are collected in two lists for the tests to
 * read.
 */
#pragma once
// A hero with inventory, ammunition and a gun, target boxes with health, and projectile
// templates, for the combat tests.
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "kits/character/HealthController.h"
#include "kits/character/ItemManager.h"
#include "kits/character/combat/AmmoManager.h"
#include "kits/character/combat/Projectile.h"
#include "kits/character/combat/ShooterManager.h"
#include "kits/character/combat/ShooterWeapon.h"
#include "tests/support/TestEngine.h"
#include <functional>
#include <vector>

namespace combat_test {

using namespace engine;
using namespace kits;

inline constexpr int kPistol = 10;
// Zero is a real item id here, so it can't stand for "no item".
inline constexpr int kFists = 0;
inline constexpr int kRounds = 14;
inline constexpr int kGrenade = 30;

class CombatTest : public testing_support::EngineTest {
protected:
    GameObject* hero = nullptr;
    ItemManager* items = nullptr;
    AmmoManager* ammo = nullptr;
    ShooterManager* shooter = nullptr;
    ShooterWeapon* gun = nullptr;
    std::vector<ProjectileHit> hits;
    std::vector<ShotInfo> shots;

    void SetUp() override {
        EngineTest::SetUp();
        Assets& assets = E().GetAssets();
        assets.AddData("Test/Items", [] {
            // Each entry gives id, name, type and the largest stack. The factory is registered
            // under a name here and has to be there before `LoadData` asks for that name below.
            auto c = std::make_unique<ItemCollection>();
            c->items = {{kFists, "Fists", ItemType::Melee, 1},
                        {kPistol, "Pistol", ItemType::Shooter, 1},
                        {kRounds, "Rounds", ItemType::Ammo, 999},
                        {kGrenade, "Grenade", ItemType::Throwable, 10}};
            return c;
        });
        // A bullet traced by a ray, and a slug swept as a sphere.
        assets.AddTemplate("Test/Bullet", [](GameObject& g) {
            g.AddComponent<Rigidbody>().SetKinematic(true);
            g.AddComponent<Projectile>();
        });
        assets.AddTemplate("Test/Slug", [](GameObject& g) {
            // Kinematic bodies are not moved by gravity or forces, so neither template drops on
            // its way.
            g.AddComponent<Rigidbody>().SetKinematic(true);
            g.AddComponent<SphereCollider>(0.15f, Vector3(0), true);
            // Repeats the collider's 0.15, so that the sweep has the size of the sphere; change
            // both together.
            g.AddComponent<Projectile>().radius = 0.15f;
        });
        // The scene comes before the first `GameObject::Create`, so the hero and all targets are
        // created in it.
        E().GetScenes().CreateEmptyScene("Test");

        // The hero's own box encloses the muzzle, so every shot starts inside its shooter.
        hero = &GameObject::Create("hero");
        hero->AddComponent<BoxCollider>(Vector3(0.8f, 1.8f, 0.8f), Vector3(0, 0.9f, 0));
        hero->AddComponent<HealthController>();
        items = &hero->AddComponent<ItemManager>();
        items->itemListData = assets.LoadData<ItemCollection>("Test/Items");
        // No delays, so a change of weapon does not have to be waited for in game time.
        items->equipDelay = items->unequipDelay = 0;
        ammo = &hero->AddComponent<AmmoManager>();
        shooter = &hero->AddComponent<ShooterManager>();
        GameObject& gunObject = GameObject::Create("gun", *hero);
        gun = &gunObject.AddComponent<ShooterWeapon>();
        Transform& muzzle = GameObject::Create("muzzle", gunObject).GetTransform();
        // The hero's box reaches from -0.4 to 0.4 in z and from 0 to 1.8 in y, so a muzzle at
        // height 1.2 and z = 0.3 lies inside it. Moving it past 0.4 would lose the case where a
        // shot must ignore its own shooter.
        muzzle.SetLocalPosition({0, 1.2f, 0.3f});
        gun->muzzle = &muzzle;
        gun->projectileTemplate = assets.LoadTemplate("Test/Bullet");
        gun->ammoID = kRounds;
        // Without spread each shot flies exactly along the muzzle's line, so a test can work out
        // what it hits.
        gun->spread = gun->aimSpread = 0;
        // A health controller starts at 100 by default, so four undefended hits empty it.
        gun->damage = 25;
        shooter->SetCurrentWeapon(gun);
        shooter->onHit.Add([this](const ProjectileHit& h) { hits.push_back(h); });
        shooter->onShot.Add([this](const ShotInfo& s) { shots.push_back(s); });
    }

    // A right hand holding the equipment of fists or the gun, a weapon area of two slots and a
    // throwable area of one; the fists are equipped when the item manager starts.
    GameObject* hand = nullptr;
    GameObject* fistsEquipment = nullptr;
    // Call it before the first frame: the start items are handed out when the item manager starts,
    // and by then the areas, slots and hand must be in place.
    void GiveWeapons() {
        // Takes the gun out of the shooter's hand, so that it can come back through equipping the
        // pistol.
        shooter->SetCurrentWeapon(nullptr);
        hand = &GameObject::Create("RightHand", *hero);
        hand->GetTransform().SetLocalPosition({0.3f, 1.2f, 0.2f});
        items->equipPoints.push_back({"RightArm", &hand->GetTransform()});
        fistsEquipment = &GameObject::Create("fists-equipment");
        // The pistol item uses the gun object built in `SetUp`, so `gun` still points to the
        // weapon in use after equipping.
        items->equipments.push_back({kPistol, "RightArm", &gun->GetGameObject()});
        items->equipments.push_back({kFists, "RightArm", fistsEquipment});
        auto& weapons = items->equipAreas.emplace_back();
        weapons.acceptedTypes = {ItemType::Melee, ItemType::Shooter};
        weapons.equipSlots.resize(2);
        auto& throwables = items->equipAreas.emplace_back();
        throwables.acceptedTypes = {ItemType::Throwable};
        throwables.equipSlots.resize(1);
        // The order fills the slots: fists go to the first weapon slot and the pistol to the
        // second, while the grenades go to the throwable area. No rounds are among them.
        items->startItems = {{kFists, 1, true}, {kPistol, 1}, {kGrenade, 2}};
    }

    // The position is the centre of the box. With the default depth of 0.5, a target at z = 10 is
    // hit on its near side at 9.75.
    HealthController& Target(const char* name, Vector3 position, Vector3 size = {2, 2, 0.5f}) {
        GameObject& g = GameObject::Create(name);
        g.GetTransform().SetPosition(position);
        g.AddComponent<BoxCollider>(size);
        return g.AddComponent<HealthController>();
    }
    // Like `Target` but without health, so it can stop a projectile and has nothing to lose.
    GameObject& Wall(const char* name, Vector3 position, Vector3 size) {
        GameObject& g = GameObject::Create(name);
        g.GetTransform().SetPosition(position);
        g.AddComponent<BoxCollider>(size);
        return g;
    }
    void Seconds(double s) { E().RunFor(s); }
    // Runs frames until `done` holds; false if it never did within `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        // Tests before each frame and once after the last; 600 frames are ten seconds.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // The height is the muzzle's 1.2, so a box placed here is centred on the line of fire; keep
    // the two equal.
    Vector3 Ahead(float z) const { return {0, 1.2f, z}; }
};

} // namespace combat_test
