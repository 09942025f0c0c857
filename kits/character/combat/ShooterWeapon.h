#pragma once
// A firearm's equipment: its ammunition, magazine, damage, range, rate, spread and reload, the
// muzzle shots leave from and the projectile template they use. Lives on the weapon's object.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <string>

namespace engine {
class AudioClip;
class GameObject;
class Transform;
} // namespace engine

namespace kits {

class ShooterWeapon : public engine::Component {
public:
    int ammoID = 14; // the item id of its ammunition in the item manager
    int clipSize = 12;
    int ammoCount = 12; // in the magazine
    int damage = 10;
    float range = 60;           // metres
    float fireRate = 4;         // shots per second
    float spread = 1.5f;        // degrees of random deviation per shot (hip fire)
    float aimSpread = 0.2f;     // while aiming
    int projectilesPerShot = 1; // shotguns fire several
    float projectileSpeed = 120;
    float reloadTime = 1.5f;   // seconds
    bool automatic = false;    // keeps firing while the trigger is held
    bool isAimable = false;    // has a scope ("SRAiming")
    float explosionRadius = 0; // above 0 the projectile explodes on impact
    float explosionForce = 0;
    engine::Ref<engine::Transform> muzzle;
    engine::Ref<engine::GameObject> projectileTemplate;
    engine::Ref<engine::AudioClip> fireSound;
    std::string muzzleFlashEffect; // a pooled effect name; empty for none

    bool HasAmmo() const { return ammoCount > 0; }
};

} // namespace kits
