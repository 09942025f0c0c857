/*
 * Keeps the health bar, ammunition text and hit marker in step with whatever is bound. Health
 * changes and hits arrive through the connections held in `bound`, while Refresh polls health and
 * ammunition each frame. Binding again clears the earlier connections first. The hit marker is a
 * countdown: a hit restarts it, and Update switches the image off when it runs out.
 */
#include "kits/character/hud/KitHud.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kits/character/HealthController.h"
#include "kits/character/combat/MeleeManager.h"
#include "kits/character/combat/Projectile.h"
#include "kits/character/combat/ShooterManager.h"
#include "kits/character/combat/ShooterWeapon.h"
#include "kits/character/motor/CharacterController.h"
#include <fmt/format.h>

namespace kits {

void KitHud::Bind(CharacterController& character, ShooterManager* withShooter) {
    // The controller's health is the health controller on its object.
    Bind(character.GetComponent<HealthController>(), withShooter, character.GetComponent<MeleeManager>());
}

void KitHud::Bind(HealthController* withHealth, ShooterManager* withShooter, MeleeManager* withMelee) {
    Unbind();
    health = withHealth;
    shooter = withShooter;
    melee = withMelee;
    if (withHealth)
        bound.push_back(withHealth->onChangeHealth.Connect([this](float now) { ShowHealth(now); }));
    if (withShooter)
        bound.push_back(
            withShooter->onHit.Connect([this](const ProjectileHit& hit) { OnProjectileHit(hit); }));
    if (withMelee)
        bound.push_back(withMelee->onHit.Connect([this](engine::GameObject&) { ShowHitMarker(); }));
    // -2 differs from the -1 that stands for no firearm, so the Refresh below gets past its
    // comparison and clears old text even when the new binding has no weapon.
    shownMagazine = shownReserve = -2;
    Refresh();
}

void KitHud::Unbind() {
    bound.clear();
    health = nullptr;
    shooter = nullptr;
    melee = nullptr;
}

void KitHud::Start() {
    // A hit may come before Start; its marker then stays on for the rest of its countdown.
    if (hitMarker && markerLeft <= 0) hitMarker->SetEnabled(false);
}

void KitHud::OnProjectileHit(const ProjectileHit& hit) {
    if (hit.damagedSomething) ShowHitMarker();
}

void KitHud::ShowHealth(float current) {
    const HealthController* h = health.Get();
    if (!healthFill || !h) return;
    // 75 of 100 fills 0.75; a maximum of zero empties the bar instead of dividing by zero.
    healthFill->SetFillAmount(h->MaxHealth() > 0 ? current / h->MaxHealth() : 0);
}

void KitHud::ShowHitMarker() {
    markerLeft = hitMarkerSeconds;
    if (hitMarker) hitMarker->SetEnabled(true);
}

void KitHud::Refresh() {
    if (const HealthController* h = health.Get()) ShowHealth(h->CurrentHealth());
    const ShooterManager* s = shooter.Get();
    const ShooterWeapon* w = s ? s->CurrentWeapon() : nullptr;
    const int magazine = w ? w->ammoCount : -1;
    const int reserve = w ? s->ReserveAmmo() : -1;
    // Only a change is written, so a steady HUD formats nothing.
    if (magazine == shownMagazine && reserve == shownReserve) return;
    shownMagazine = magazine;
    shownReserve = reserve;
    if (ammoText) ammoText->SetText(w ? fmt::format("{} / {}", magazine, reserve) : std::string());
}

void KitHud::Update() {
    Refresh();
    if (markerLeft <= 0) return;
    // Unscaled time, so the marker still goes out while the game is slowed or paused.
    markerLeft -= engine::Time::UnscaledDeltaTime();
    if (markerLeft <= 0 && hitMarker) hitMarker->SetEnabled(false);
}

} // namespace kits
