#pragma once
// Fires the weapon in hand: every shot is a projectile taken from the projectile source (the
// game plugs in its pool), with the weapon's spread, range and rate; reloads from the reserve
// over the weapon's reload time; reports each shot, the moment the weapon runs dry, and damages
// whatever receives a hit or stands inside an explosion.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/RaycastHit.h"
#include "kits/character/Damage.h"
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Light;
class Transform;
} // namespace engine

namespace kits {

class AmmoManager;
class ItemManager;
class Item;
class ShooterWeapon;
class Projectile;
struct ProjectileHit;

struct ShotInfo {
    engine::Vector3 origin{0, 0, 0};
    engine::Vector3 direction{0, 0, 1};
    int ammoLeft = 0; // in the magazine after the shot
};

class ShooterManager : public engine::Component {
public:
    engine::Ref<AmmoManager> ammoManager; // on the same object when unset
    // Its equip notifications choose the weapon in hand; on the same object when unset.
    engine::Ref<ItemManager> itemManager;
    int hitLayers = ~0;
    std::string impactEffect = "spark";
    float muzzleFlashSeconds = 0.05f; // the flash light's time on when no effect hook is set
    // Plays "Shoot" and "Reload" on its upper body; found on the object or below when unset.
    engine::Ref<engine::Animator> animator;

    // Where projectiles come from and go back to. Unset: instantiate and destroy the template.
    std::function<engine::GameObject*(engine::GameObject& projectileTemplate, const engine::Vector3& position,
                                      const engine::Quaternion& rotation)>
        takeProjectile;
    std::function<void(engine::GameObject& projectile)> returnProjectile;
    // Shows a named effect (muzzle flash, impact) from the game's effect pool. Unset, the muzzle
    // flashes with a brief light and impacts are only reported.
    std::function<void(const std::string& effect, const engine::Vector3& position,
                       const engine::Quaternion& rotation)>
        spawnEffect;

    engine::Event<const ShotInfo&> onShot;       // recoil, the shot line, the shot animation
    engine::Event<const ProjectileHit&> onHit;   // a projectile hit something
    engine::Event<ShooterWeapon&> onWeaponEmpty; // magazine and reserve both spent
    engine::Event<ShooterWeapon&> onReloadStarted;
    engine::Event<ShooterWeapon&> onReloadFinished;

    // The equipped firearm, or null with melee or bare hands.
    ShooterWeapon* CurrentWeapon() const;
    void SetCurrentWeapon(ShooterWeapon* weapon);
    int CurrentWeaponAmmoId() const; // -1 without a firearm

    // Fires towards `aimPoint` when the rate allows; false when it did not fire.
    // An empty magazine with something in reserve starts a reload instead.
    bool Shoot(const engine::Vector3& aimPoint, bool aiming = false);
    bool CanShoot() const;
    // Loads the magazine from the reserve once the weapon's reload time has passed; nothing
    // happens with a full magazine or an empty reserve.
    void Reload();
    // Stops a running reload; the magazine keeps what it had and the reserve loses nothing.
    void CancelReload();
    bool IsReloading() const;
    // True when the weapon in hand has an empty magazine and nothing in reserve to load.
    bool HasNoUnloadedReserve() const;
    int ReserveAmmo() const; // of the weapon in hand; 0 without one

    // Every damage receiver within `radius` of `center` takes `damage`, falling off with
    // distance; rigid bodies are pushed away.
    static void ApplyExplosion(const engine::Vector3& center, float radius, int damage, float force,
                               engine::Transform* sender, int layers = ~0);

    void Awake() override;
    void OnDisable() override;

private:
    engine::Vector3 ClearOrigin(const engine::Vector3& muzzle);
    void Fire(ShooterWeapon& weapon, const engine::Vector3& origin, const engine::Vector3& direction);
    void Finished(const ProjectileHit& hit);
    void Flash(ShooterWeapon& weapon);
    void OnEquipped(Item& item);
    void OnUnequipping(Item& item);
    ShooterWeapon* WeaponOf(const Item& item) const;
    engine::Routine ReloadRoutine();
    engine::Routine FlashRoutine(engine::Light* light);

    engine::Ref<ShooterWeapon> current;
    engine::Connection equipped, unequipping;
    engine::Ref<engine::Light> flashLight;
    engine::RoutineHandle reloading;
    engine::RoutineHandle flashing;
    double nextShotTime = 0;
    std::vector<engine::RaycastHit> originHits; // kept, so a warm shot allocates nothing
};

} // namespace kits
