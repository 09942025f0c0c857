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
#include "kits/character/Damage.h"
#include <functional>

namespace engine {
class GameObject;
}

namespace kits {

class AmmoManager;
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
    engine::Ref<AmmoManager> ammoManager;
    int hitLayers = ~0;
    std::string impactEffect = "spark";

    // Where projectiles come from and go back to. Unset: instantiate and destroy the template.
    std::function<engine::GameObject*(engine::GameObject& projectileTemplate, const engine::Vector3& position,
                                      const engine::Quaternion& rotation)>
        takeProjectile;
    std::function<void(engine::GameObject& projectile)> returnProjectile;

    engine::Event<const ShotInfo&> onShot;       // recoil, the shot line, sounds
    engine::Event<const ProjectileHit&> onHit;   // a projectile hit something
    engine::Event<ShooterWeapon&> onWeaponEmpty; // magazine and reserve both spent
    engine::Event<ShooterWeapon&> onReloadFinished;

    // The equipped firearm, or null with melee or bare hands.
    ShooterWeapon* CurrentWeapon() const;
    void SetCurrentWeapon(ShooterWeapon* weapon);
    int CurrentWeaponAmmoId() const; // -1 without a firearm

    // Fires towards `aimPoint` when the rate allows; false when it did not fire.
    bool Shoot(const engine::Vector3& aimPoint, bool aiming = false);
    bool CanShoot() const;
    void Reload();
    void CancelReload();
    bool IsReloading() const;
    // True when the weapon in hand has an empty magazine and nothing in reserve to load.
    bool HasNoUnloadedReserve() const;

    // Every damage receiver within `radius` of `center` takes `damage`, falling off with
    // distance; rigid bodies are pushed away.
    static void ApplyExplosion(const engine::Vector3& center, float radius, int damage, float force,
                               engine::Transform* sender, int layers = ~0);

    void Awake() override;
};

} // namespace kits
