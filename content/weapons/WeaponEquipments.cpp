#include "content/weapons/WeaponModels.h"
#include "content/weapons/WeaponSounds.h"
#include "content/weapons/Weapons.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "kits/character/combat/ShooterWeapon.h"

namespace content {

namespace {

// Turns from the hand's grip point to the weapon's own axes: a gun's barrel runs along the
// forearm (the hand's -y), so it points ahead when the arm is raised; the bat leans halfway
// between the forearm and the knuckles, so it rests forward-down and swings up.
constexpr engine::Vector3 kGunInHand{90, 0, 0};
constexpr engine::Vector3 kBatInHand{45, 0, 0};

engine::GameObject& Holdable(const char* name, engine::Transform& hand, const engine::Vector3& degrees) {
    engine::GameObject& g = engine::GameObject::Create(name, hand.GetGameObject());
    g.GetTransform().SetLocalEulerAngles(degrees);
    return g;
}

void Arm(kits::ShooterWeapon& w, const FirearmSpec& spec, engine::Transform* muzzle) {
    w.ammoID = spec.ammoId;
    w.clipSize = spec.clipSize;
    w.ammoCount = spec.clipSize;
    w.damage = spec.damage;
    w.range = spec.range;
    w.fireRate = spec.fireRate;
    w.spread = spec.spread;
    w.aimSpread = spec.aimSpread;
    w.projectilesPerShot = spec.projectilesPerShot;
    w.projectileSpeed = spec.projectileSpeed;
    w.reloadTime = spec.reloadTime;
    w.automatic = spec.automatic;
    w.isAimable = spec.isAimable;
    w.explosionRadius = spec.explosionRadius;
    w.explosionForce = spec.explosionForce;
    w.muzzle = muzzle;
    w.projectileTemplate = engine::Assets::Shared().LoadTemplate(spec.projectile);
    w.fireSound = FireSound(spec.itemId);
    w.muzzleFlashEffect = "spark";
}

} // namespace

std::vector<WeaponEquipment> BuildWeaponEquipments(engine::Transform& rightHand,
                                                   engine::Transform& leftHand) {
    std::vector<WeaponEquipment> table;
    for (const FirearmSpec& spec : Firearms()) {
        engine::GameObject& gun = Holdable(spec.name, rightHand, kGunInHand);
        const WeaponModel model = BuildWeaponModel(spec.itemId, gun);
        Arm(gun.AddComponent<kits::ShooterWeapon>(), spec, model.muzzle);
        gun.SetActive(false);
        table.push_back({spec.itemId, "RightArm", &gun, std::nullopt});
    }

    engine::GameObject& bat = Holdable("Bat", rightHand, kBatInHand);
    const WeaponModel batModel = BuildWeaponModel(items::kBat, bat);
    bat.SetActive(false);
    table.push_back({items::kBat, "RightArm", &bat, kits::BodyMember{"Bat", batModel.blade, 0.3f}});

    // Held in the left hand, so a grenade can be thrown without putting the gun away.
    engine::GameObject& grenade = Holdable("Grenade", leftHand, kGunInHand);
    BuildWeaponModel(items::kGrenade, grenade);
    grenade.SetActive(false);
    table.push_back({items::kGrenade, "LeftArm", &grenade, std::nullopt});
    return table;
}

} // namespace content
