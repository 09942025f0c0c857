/*
 * Holds the firearms' tuning in one constant table and builds the melee combos from the lengths
 * and hit moments of their animation clips. Firearms exposes the whole table, FindFirearm searches
 * it by item id, and KindOf builds on that search to choose how the arms hold an item. FistCombo
 * and BatCombo go through Strike, which turns a clip's timing into the span in which a blow can
 * land. The table never changes, so these calls need no setup or order.
 */
#include "content/characters/CharacterAnimator.h"
#include "content/characters/CharacterClips.h"
#include "content/weapons/Weapons.h"
#include "kits/character/motor/CharacterAnimation.h"

namespace content {

namespace {

using game::WeaponSkinType;

// The pistol is cheap and steady, the rifle sprays, the shotgun spreads pellets up close, the
// rocket launcher blows up a street corner, the sniper rifle reaches across the city and the
// laser rifle hits hard and fast for a price.
constexpr FirearmSpec kFirearms[] = {
    {.itemId = items::kPistol,
     .name = "Pistol",
     .ammoId = items::kPistolAmmo,
     .ammoName = "PistolAmmo",
     .ammoStack = 999,
     .kind = WeaponKind::Pistol,
     .family = WeaponSkinType::Pistol,
     .clipSize = 12,
     .damage = 15,
     .range = 60,
     .fireRate = 4,
     .spread = 1.5f,
     .aimSpread = 0.3f,
     .projectilesPerShot = 1,
     .projectileSpeed = 120,
     .reloadTime = 1.2f,
     .automatic = false,
     .isAimable = false,
     .explosionRadius = 0,
     .explosionForce = 0,
     .projectile = kBulletAddress},
    {.itemId = items::kRifle,
     .name = "Rifle",
     .ammoId = items::kRifleAmmo,
     .ammoName = "RifleAmmo",
     .ammoStack = 999,
     .kind = WeaponKind::LongGun,
     .family = WeaponSkinType::Rifle,
     .clipSize = 30,
     .damage = 12,
     .range = 90,
     .fireRate = 10,
     .spread = 2.5f,
     .aimSpread = 0.5f,
     .projectilesPerShot = 1,
     .projectileSpeed = 150,
     .reloadTime = 2.0f,
     .automatic = true,
     .isAimable = false,
     .explosionRadius = 0,
     .explosionForce = 0,
     .projectile = kBulletAddress},
    {.itemId = items::kShotgun,
     .name = "Shotgun",
     .ammoId = items::kShotgunShells,
     .ammoName = "ShotgunShells",
     .ammoStack = 999,
     .kind = WeaponKind::LongGun,
     .family = WeaponSkinType::Shotgun,
     .clipSize = 6,
     .damage = 9,
     .range = 30,
     .fireRate = 1.2f,
     .spread = 7,
     .aimSpread = 5,
     .projectilesPerShot = 8,
     .projectileSpeed = 100,
     .reloadTime = 2.5f,
     .automatic = false,
     .isAimable = false,
     .explosionRadius = 0,
     .explosionForce = 0,
     .projectile = kPelletAddress},
    {.itemId = items::kSniperRifle,
     .name = "SniperRifle",
     .ammoId = items::kSniperAmmo,
     .ammoName = "SniperAmmo",
     .ammoStack = 999,
     .kind = WeaponKind::LongGun,
     .family = WeaponSkinType::SniperRifle,
     .clipSize = 5,
     .damage = 90,
     .range = 250,
     .fireRate = 0.8f,
     .spread = 3,
     .aimSpread = 0.05f,
     .projectilesPerShot = 1,
     .projectileSpeed = 300,
     .reloadTime = 2.5f,
     .automatic = false,
     .isAimable = true,
     .explosionRadius = 0,
     .explosionForce = 0,
     .projectile = kBulletAddress},
    {.itemId = items::kRocketLauncher,
     .name = "RPG",
     .ammoId = items::kRockets,
     .ammoName = "Rockets",
     .ammoStack = 99,
     .kind = WeaponKind::LongGun,
     .family = WeaponSkinType::RPG,
     .clipSize = 1,
     .damage = 120,
     .range = 120,
     .fireRate = 0.6f,
     .spread = 0.5f,
     .aimSpread = 0.2f,
     .projectilesPerShot = 1,
     .projectileSpeed = 40,
     .reloadTime = 3.0f,
     .automatic = false,
     .isAimable = false,
     .explosionRadius = 5,
     .explosionForce = 900,
     .projectile = kRocketAddress},
    {.itemId = items::kLaserRifle,
     .name = "LaserRifle",
     .ammoId = items::kLaserCells,
     .ammoName = "LaserCells",
     .ammoStack = 999,
     .kind = WeaponKind::LongGun,
     .family = WeaponSkinType::LaserRifle,
     .clipSize = 40,
     .damage = 18,
     .range = 120,
     .fireRate = 8,
     .spread = 0.8f,
     .aimSpread = 0.2f,
     .projectilesPerShot = 1,
     .projectileSpeed = 200,
     .reloadTime = 2.2f,
     .automatic = true,
     .isAimable = false,
     .explosionRadius = 0,
     .explosionForce = 0,
     .projectile = kLaserBoltAddress},
};

kits::MeleeStrike Strike(std::string_view state, const char* member, int damage, float length, float hitPhase,
                         float force) {
    kits::MeleeStrike s;
    s.animation = std::string(state);
    s.member = member;
    s.damage = damage;
    s.duration = length;
    // The member is live a little either side of the hit frame.
    s.activeStart = length * hitPhase - 0.08f;
    // To keep the window inside the clip, the hit must fall at least 0.08 after its start and 0.07
    // before its end.
    s.activeEnd = length * hitPhase + 0.07f;
    s.force = force;
    return s;
}

} // namespace

// A view of the static table, valid for the whole run. Damage in a row is per projectile: a
// shotgun blast of 8 pellets at 9 does 72 if all of them land.
std::span<const FirearmSpec> Firearms() {
    return kFirearms;
}

// Matches the weapon's own id, not its ammunition's: 10 finds the pistol, 14 (its ammo) gives
// null. Row order does not matter while ids are unique; with a duplicate the first row would win.
// The pointer stays valid, as it leads into the static table.
const FirearmSpec* FindFirearm(int itemId) {
    for (const FirearmSpec& f : kFirearms)
        if (f.itemId == itemId) return &f;
    return nullptr;
}

WeaponKind KindOf(int itemId) {
    if (const FirearmSpec* f = FindFirearm(itemId)) return f->kind;
    // The bat has no row in the table, so it is told apart by id. Whatever else is not a firearm,
    // such as a grenade, a medkit or an unknown id, counts as Hands.
    return itemId == items::kBat ? WeaponKind::Melee : WeaponKind::Hands;
}

std::vector<kits::MeleeStrike> FistCombo() {
    namespace ka = kits::anim;
    // A state, its length and its hit phase must describe the same clip, so both arrays take the
    // same index: the first punch uses entry 0. The third blow is the finisher, with damage 20
    // against 10 and 12 and force 5 against 2.
    return {Strike(ka::kPunch1, "RightHand", 10, clipmoments::kPunchLength[0], clipmoments::kPunchHit[0], 2),
            Strike(ka::kPunch2, "LeftHand", 12, clipmoments::kPunchLength[1], clipmoments::kPunchHit[1], 2),
            Strike(ka::kPunch3, "RightHand", 20, clipmoments::kPunchLength[2], clipmoments::kPunchHit[2], 5)};
}

std::vector<kits::MeleeStrike> BatCombo() {
    // Both swings name the one member "Bat", where the punches change hands. Landing both does 25
    // + 35 = 60, against 42 for the three punches.
    return {Strike(charanim::kSwing1, "Bat", 25, clipmoments::kSwingLength[0], clipmoments::kSwingHit[0], 4),
            Strike(charanim::kSwing2, "Bat", 35, clipmoments::kSwingLength[1], clipmoments::kSwingHit[1], 7)};
}

} // namespace content
