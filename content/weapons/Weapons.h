#pragma once
// The hero's weapons as the item catalogue numbers them: each firearm's tuning and the
// ammunition it takes, the models held in the hand (built from primitives), the projectiles
// they fire and the melee combos.
#include "game/catalog/WeaponSkinType.h"
#include "kits/character/combat/MeleeManager.h"
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Assets;
class GameObject;
class Transform;
} // namespace engine

namespace content {

// Item identifiers. Ammunition items are numbered as the ammo ids their weapons name.
namespace items {
inline constexpr int kFists = 0; // the bare-handed slot
inline constexpr int kBat = 1;
inline constexpr int kLaserCells = 2;
inline constexpr int kPistol = 10;
inline constexpr int kRifle = 11;
inline constexpr int kShotgun = 12;
inline constexpr int kRifleAmmo = 13;
inline constexpr int kPistolAmmo = 14;
inline constexpr int kSniperRifle = 15; // the one weapon that aims through a scope
inline constexpr int kRocketLauncher = 16;
inline constexpr int kShotgunShells = 17;
inline constexpr int kRockets = 18;
inline constexpr int kSniperAmmo = 19;
inline constexpr int kLaserRifle = 20;
inline constexpr int kGrenade = 30;
inline constexpr int kMedkit = 40;
} // namespace items

// How the arms hold what is in hand: the animator's "WeaponKind".
enum class WeaponKind { Hands = 0, Melee = 1, Pistol = 2, LongGun = 3 };

struct FirearmSpec {
    int itemId;
    const char* name;
    int ammoId;
    const char* ammoName;
    int ammoStack; // most of its ammunition one stack holds
    WeaponKind kind;
    game::WeaponSkinType family;
    int clipSize;
    int damage; // per projectile
    float range;
    float fireRate;
    float spread;
    float aimSpread;
    int projectilesPerShot;
    float projectileSpeed;
    float reloadTime;
    bool automatic;
    bool isAimable;
    float explosionRadius;
    float explosionForce;
    const char* projectile; // the template its shots are copies of
};

std::span<const FirearmSpec> Firearms();
const FirearmSpec* FindFirearm(int itemId);
// Hands for the bare-handed slot and melee weapons, else the firearm's.
WeaponKind KindOf(int itemId);

// Templates of what the weapons fire and throw.
inline constexpr const char* kBulletAddress = "Projectiles/Bullet";
inline constexpr const char* kPelletAddress = "Projectiles/Pellet";
inline constexpr const char* kRocketAddress = "Projectiles/Rocket";
inline constexpr const char* kLaserBoltAddress = "Projectiles/LaserBolt";
inline constexpr const char* kGrenadeAddress = "Projectiles/Grenade";
void RegisterProjectiles(engine::Assets& assets);

// One entry of the item manager's item-to-equipment table, and the hit point a melee
// weapon's strikes land with.
struct WeaponEquipment {
    int itemId = 0;
    std::string equipPoint; // "RightArm" or "LeftArm"
    engine::GameObject* equipment = nullptr;
    std::optional<kits::BodyMember> blade;
};

// Builds every weapon's model, inactive, under the hand its equip point names; each one's
// local pose is its grip in that hand, so it keeps the grip when moved to another hand with
// its local pose. Firearms carry a kits::ShooterWeapon with its muzzle and projectile.
std::vector<WeaponEquipment> BuildWeaponEquipments(engine::Transform& rightHand, engine::Transform& leftHand);

// Strikes for bare hands (members "RightHand" and "LeftHand") and for the bat (member "Bat",
// the blade of its equipment), in combo order, playing the upper body's strike states.
std::vector<kits::MeleeStrike> FistCombo();
std::vector<kits::MeleeStrike> BatCombo();

} // namespace content
