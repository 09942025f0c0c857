/*
 * Fires, reloads and tracks the character's current ranged weapon. Item manager events choose the
 * weapon through SetCurrentWeapon; Shoot checks it, spends a round and has Fire set up and launch
 * each projectile; the projectile later reports back through Finished. Rounds in the clip live on
 * the weapon and the reserve in AmmoManager, and ReloadRoutine moves rounds from one to the other.
 * takeProjectile, returnProjectile and spawnEffect are optional hooks; unset, projectiles are
 * instantiated and destroyed directly and the muzzle gets a simple light.
 */
#include "kits/character/combat/ShooterManager.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "kits/character/ItemManager.h"
#include "kits/character/combat/AmmoManager.h"
#include "kits/character/combat/Explosion.h"
#include "kits/character/combat/Projectile.h"
#include "kits/character/combat/ShooterWeapon.h"
#include "kits/character/combat/UpperBody.h"
#include "kits/character/motor/CharacterAnimation.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace kits {

namespace {
// Frames land on sixtieths of a second; a shot due within this is not held back a frame.
constexpr double kRateSlack = 1e-4;

// A direction within `degrees` of `dir`, evenly spread over the cone's disc.
engine::Vector3 Deviate(const engine::Vector3& dir, float degrees) {
    if (!(degrees > 0)) return dir;
    engine::Random& random = engine::Random::Shared();
    // The square root makes the spread even by area: a random value of 0.25 gives half the angle,
    // so a quarter of the shots fall in the inner half, which is a quarter of the disc.
    const float angle = glm::radians(degrees) * std::sqrt(random.Value());
    const float around = 2 * std::numbers::pi_v<float> * random.Value();
    // The cross product with the up axis shrinks to nothing for a near-vertical dir, so the X axis
    // stands in there.
    const engine::Vector3 helper =
        std::abs(dir.y) < 0.99f ? engine::Vector3(0, 1, 0) : engine::Vector3(1, 0, 0);
    const engine::Vector3 right = glm::normalize(glm::cross(helper, dir));
    const engine::Vector3 up = glm::cross(dir, right);
    const engine::Vector3 offset = right * std::cos(around) + up * std::sin(around);
    return glm::normalize(dir * std::cos(angle) + offset * std::sin(angle));
}
} // namespace

void ShooterManager::Awake() {
    if (!ammoManager) ammoManager = GetComponent<AmmoManager>();
    if (!itemManager) itemManager = GetComponent<ItemManager>();
    if (!animator) animator = FindCharacterAnimator(*this);
    if (!itemManager) return;
    equipped = itemManager->onFinishEquipItem.Connect([this](int, Item& item) { OnEquipped(item); });
    unequipping = itemManager->onStartUnequipItem.Connect([this](int, Item& item) { OnUnequipping(item); });
    // Items equipped before this point raised no event here, so they are picked up by hand. If
    // several areas hold weapons, the last one wins.
    for (const EquipArea& area : itemManager->equipAreas)
        if (Item* held = area.currentEquippedItem.Get()) OnEquipped(*held);
}

void ShooterManager::OnDisable() {
    // Put out here so that the light does not stay lit on a disabled manager if FlashRoutine does
    // not get to finish.
    if (flashLight) flashLight->SetEnabled(false);
}

ShooterWeapon* ShooterManager::WeaponOf(const Item& item) const {
    engine::GameObject* equipment = itemManager ? itemManager->GetEquipment(item.id) : nullptr;
    return equipment ? equipment->GetComponentInChildren<ShooterWeapon>(true) : nullptr;
}

void ShooterManager::OnEquipped(Item& item) {
    if (ShooterWeapon* w = WeaponOf(item)) SetCurrentWeapon(w);
}

void ShooterManager::OnUnequipping(Item& item) {
    if (ShooterWeapon* w = WeaponOf(item); w && w == current.Get()) SetCurrentWeapon(nullptr);
}

ShooterWeapon* ShooterManager::CurrentWeapon() const {
    return current.Get();
}

void ShooterManager::SetCurrentWeapon(ShooterWeapon* weapon) {
    // Equipping the same weapon again must not cancel its reload or reset its firing delay.
    if (weapon == current.Get()) return;
    CancelReload();
    if (flashLight) flashLight->SetEnabled(false);
    current = weapon;
    // The old weapon's delay does not carry over; the new one may fire at once.
    nextShotTime = 0;
}

int ShooterManager::CurrentWeaponAmmoId() const {
    const ShooterWeapon* w = current.Get();
    return w ? w->ammoID : -1;
}

int ShooterManager::ReserveAmmo() const {
    const ShooterWeapon* w = current.Get();
    return w && ammoManager ? ammoManager->GetAmmoCount(w->ammoID) : 0;
}

bool ShooterManager::CanShoot() const {
    const ShooterWeapon* w = current.Get();
    return w && w->HasAmmo() && w->projectileTemplate && !IsReloading() &&
           engine::Time::Now() + kRateSlack >= nextShotTime;
}

bool ShooterManager::HasNoUnloadedReserve() const {
    const ShooterWeapon* w = current.Get();
    return w && !w->HasAmmo() && ReserveAmmo() <= 0;
}

bool ShooterManager::IsReloading() const {
    return reloading && IsRoutineRunning(reloading);
}

bool ShooterManager::Shoot(const engine::Vector3& aimPoint, bool aiming) {
    ShooterWeapon* w = current.Get();
    if (!w || IsReloading()) return false;
    if (!w->HasAmmo()) {
        // Pulling the trigger on an empty clip starts a reload instead; the shot itself is not
        // kept for later.
        Reload();
        return false;
    }
    const double now = engine::Time::Now();
    if (now + kRateSlack < nextShotTime) return false;
    if (!w->projectileTemplate) {
        engine::Log::Warning("weapon \"{}\" has no projectile template; it cannot fire",
                             w->GetGameObject().Name());
        return false;
    }
    const engine::Vector3 muzzle =
        w->muzzle ? w->muzzle->Position() : GetTransform().Position() + engine::Vector3(0, 1.4f, 0);
    engine::Vector3 aim = aimPoint - muzzle;
    const float len = glm::length(aim);
    aim = len > 1e-4f ? aim / len : (w->muzzle ? w->muzzle->Forward() : GetTransform().Forward());
    const engine::Vector3 origin = ClearOrigin(muzzle);

    --w->ammoCount;
    // fireRate is in shots per second, so 10 gives a 0.1 s gap; the floor of 0.01 avoids a
    // division by zero and caps the gap at 100 s.
    nextShotTime = now + 1.0 / std::max(0.01f, w->fireRate);
    const float cone = aiming ? w->aimSpread : w->spread;
    ShotInfo shot;
    shot.origin = origin;
    shot.ammoLeft = w->ammoCount;
    // All projectiles of a shot cost the one round taken above and each gets its own deviation; a
    // count of 0 or less still fires one.
    for (int i = 0; i < std::max(1, w->projectilesPerShot); ++i) {
        const engine::Vector3 dir = Deviate(aim, cone);
        if (i == 0) shot.direction = dir;
        Fire(*w, origin, dir);
    }
    Flash(*w);
    if (w->fireSound) {
        auto* source = w->GetComponent<engine::AudioSource>();
        if (!source) source = GetComponent<engine::AudioSource>();
        if (source) source->PlayOneShot(w->fireSound.Get());
    }
    PlayUpperBody(animator.Get(), anim::kShoot, 0);
    // Listeners of onShot may destroy the weapon, so it is held by a Ref and tested before further
    // use.
    engine::Ref<ShooterWeapon> fired(w);
    onShot.Raise(shot);
    // Raised on the shot that spends the last round, so once per running dry.
    if (fired && !fired->HasAmmo() && ReserveAmmo() <= 0) onWeaponEmpty.Raise(*fired);
    return true;
}

engine::Vector3 ShooterManager::ClearOrigin(const engine::Vector3& muzzle) {
    // A muzzle pushed through a wall would fire from its far side; the shot then leaves from
    // the body instead and meets the wall first.
    const engine::Vector3 p = GetTransform().Position();
    const engine::Vector3 body(p.x, muzzle.y, p.z);
    const engine::Vector3 reach = muzzle - body;
    const float distance = glm::length(reach);
    if (distance < 1e-3f) return muzzle;
    const engine::QueryFilter filter{.layerMask = hitLayers,
                                     .triggers = engine::QueryTriggerInteraction::Ignore};
    engine::Physics::World().RaycastAll(engine::Ray(body, reach / distance), originHits, distance, filter);
    for (const engine::RaycastHit& h : originHits)
        if (engine::GameObject* g = h.GetGameObject(); g && !g->GetTransform().IsChildOf(GetTransform()))
            return body;
    return muzzle;
}

void ShooterManager::Fire(ShooterWeapon& w, const engine::Vector3& origin, const engine::Vector3& dir) {
    engine::GameObject& tpl = *w.projectileTemplate;
    const engine::Quaternion rotation = engine::QuatLookRotation(dir);
    engine::GameObject* shot =
        takeProjectile ? takeProjectile(tpl, origin, rotation) : engine::Instantiate(tpl, origin, rotation);
    if (!shot) return;
    auto* p = shot->GetComponent<Projectile>();
    if (!p) {
        engine::Log::Warning("projectile template \"{}\" has no Projectile; the shot is dropped", tpl.Name());
        if (returnProjectile)
            returnProjectile(*shot);
        else
            engine::Destroy(*shot);
        return;
    }
    // A projectile taken from the hook may have flown before, so leftovers from its last shot are
    // overwritten here. Its radius and impactForce are not touched and come with the projectile.
    p->damage = Damage{};
    p->damage.damageValue = w.damage;
    p->damage.sender = &GetTransform();
    p->speed = w.projectileSpeed;
    p->range = w.range;
    p->explosionRadius = w.explosionRadius;
    p->explosionForce = w.explosionForce;
    p->hitLayers = hitLayers;
    p->owner = &GetTransform();
    p->impactEffect = impactEffect;
    // The shot can outlive its shooter; a Ref lets a late hit go unreported instead of calling
    // into a destroyed manager.
    engine::Ref<ShooterManager> self(this);
    p->onFinished = [self](Projectile&, const ProjectileHit& hit) {
        if (ShooterManager* s = self.Get()) s->Finished(hit);
    };
    // The hook is captured by value, so the shot can still be returned after this manager is gone.
    p->returnToSource = [back = returnProjectile](Projectile& done) {
        if (back)
            back(done.GetGameObject());
        else
            engine::Destroy(done.GetGameObject());
    };
    p->Launch(origin, dir);
}

void ShooterManager::Finished(const ProjectileHit& hit) {
    // A shot that ran out of range has no target and shows no effect, yet onHit is still raised
    // for it.
    if (hit.target && spawnEffect && !hit.impactEffect.empty())
        spawnEffect(hit.impactEffect, hit.point, engine::QuatLookRotation(hit.normal));
    onHit.Raise(hit);
}

void ShooterManager::Flash(ShooterWeapon& w) {
    engine::Transform* muzzle = w.muzzle.Get();
    if (!muzzle) return;
    if (spawnEffect) {
        if (!w.muzzleFlashEffect.empty())
            spawnEffect(w.muzzleFlashEffect, muzzle->Position(), muzzle->Rotation());
        return;
    }
    if (!IsActiveAndEnabled()) return;
    engine::Transform* holder = muzzle->Find("MuzzleFlash");
    engine::Light* light = holder ? holder->GetGameObject().GetComponent<engine::Light>() : nullptr;
    if (!light) {
        engine::GameObject& g = engine::GameObject::Create("MuzzleFlash", muzzle);
        light = &g.AddComponent<engine::Light>();
        light->type = engine::LightType::Point;
        light->color = {1.0f, 0.8f, 0.45f, 1};
        light->intensity = 2.5f;
        light->range = 4;
    }
    // Stopping the running routine below also cancels its switch-off, so a light left from another
    // weapon has to be put out here.
    if (flashLight && flashLight.Get() != light) flashLight->SetEnabled(false);
    flashLight = light;
    light->SetEnabled(true);
    // Restarting the timer keeps an earlier shot's routine from cutting this flash short.
    StopRoutine(flashing);
    flashing = StartRoutine(FlashRoutine(light));
}

engine::Routine ShooterManager::FlashRoutine(engine::Light* light) {
    engine::Ref<engine::Light> held(light);
    co_await engine::WaitForSeconds{muzzleFlashSeconds};
    if (held) held->SetEnabled(false);
}

void ShooterManager::Reload() {
    ShooterWeapon* w = current.Get();
    if (!w || IsReloading() || !IsActiveAndEnabled()) return;
    if (w->ammoCount >= w->clipSize || ReserveAmmo() <= 0) return;
    reloading = StartRoutine(ReloadRoutine());
    PlayUpperBody(animator.Get(), anim::kReload, 0.1f);
    onReloadStarted.Raise(*w);
}

void ShooterManager::CancelReload() {
    if (!reloading) return;
    StopRoutine(reloading);
    reloading = {};
}

engine::Routine ShooterManager::ReloadRoutine() {
    // Remembers the weapon the reload began with, so the check after the wait can drop the reload
    // if that weapon is gone or swapped. No rounds move before then, so a cancelled reload costs
    // nothing.
    engine::Ref<ShooterWeapon> w = current;
    co_await engine::WaitForSeconds{w ? w->reloadTime : 0};
    // Cleared before onReloadFinished, so a listener that swaps weapons does not stop the routine
    // it is called from.
    reloading = {};
    if (!w || w != current || !ammoManager) co_return;
    // Takes what the reserve allows: a clip of 30 holding 12 asks for 18, and with 10 in reserve
    // ends at 22.
    const int loaded = ammoManager->UseAmmo(w->ammoID, std::max(0, w->clipSize - w->ammoCount));
    w->ammoCount += loaded;
    onReloadFinished.Raise(*w);
}

void ShooterManager::ApplyExplosion(const engine::Vector3& center, float radius, int damage, float force,
                                    engine::Transform* sender, int layers) {
    Explode(center, radius, damage, force, sender, layers);
}

} // namespace kits
