/*
 * Gives the player the parts that support aiming: a detector for nearby targets, streaks for two
 * fast rifles and the template of the lock-on mark. AddAimParts works on a finished player,
 * because it looks up the shooter, the items and the rifles already there. The streaks then run on
 * the shooter's events: a shot starts the line and a hit supplies its end point. The mark is
 * registered separately as a template.
 */
#include "content/player/AimParts.h"
#include "content/PhysicsLayers.h"
#include "content/characters/SharedParts.h"
#include "content/weapons/Weapons.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "game/player/aim/AutoLineRenderer.h"
#include "game/player/aim/LockOnIndicator.h"
#include "game/player/aim/TargetDetector.h"
#include "kits/character/ItemManager.h"
#include "kits/character/combat/Projectile.h"
#include "kits/character/combat/ShooterManager.h"
#include "kits/character/combat/ShooterWeapon.h"
#include <string>

namespace content {

namespace {

using engine::Color;
using engine::Vector3;

// How far around the hero enemies get marked: about a block either way.
constexpr float kDetectorRadius = 35;

void AddDetector(engine::GameObject& player) {
    auto& g = engine::GameObject::Create("TargetDetector", player);
    g.SetLayer(layers::TargetDetector);
    g.AddComponent<engine::SphereCollider>(kDetectorRadius, Vector3(0, 1, 0), true);
    // A body of its own keeps its overlaps its own: the hero's body hears nothing of them.
    auto& body = g.AddComponent<engine::Rigidbody>();
    // Without these settings the child body would fall or be pushed about by itself instead of
    // staying with the hero.
    body.SetKinematic(true);
    body.SetUseGravity(false);
    auto& detector = g.AddComponent<game::TargetDetector>();
    // The enemy layer is not in this mask, so one person does not count as an obstacle in front of
    // another.
    detector.obstacleLayerMask = (1 << engine::layers::Default) | (1 << layers::Obstacle) |
                                 (1 << layers::Ground) | (1 << layers::Vehicle);
}

// A streak from the muzzle to where the shot ended, for the guns whose shots are too fast to
// follow by eye.
void AddTrail(kits::ShooterManager& shooter, kits::ShooterWeapon& weapon, const Color& color) {
    // The streak hangs on the muzzle, so a weapon without one gets neither a line nor event
    // handlers.
    engine::Transform* muzzle = weapon.muzzle.Get();
    if (!muzzle) return;
    auto& g = engine::GameObject::Create("ShotTrail", muzzle->GetGameObject());
    auto& line = g.AddComponent<engine::LineRenderer>();
    line.startWidth = 0.03f;
    line.endWidth = 0.015f;
    line.startColor = line.endColor = color;
    line.SetSharedMaterial(&SharedParts::Paint(color, true));
    auto& trail = g.AddComponent<game::AutoLineRenderer>();
    trail.visual = &line;
    // The handlers stay on the shooter's events after this function returns, so they hold Refs and
    // test them before use, in case the weapon or its line has gone by then.
    engine::Ref<game::AutoLineRenderer> ref(&trail);
    engine::Ref<kits::ShooterWeapon> gun(&weapon);
    engine::Ref<kits::ShooterManager> source(&shooter);
    // The event belongs to the shooter, not to one gun, so the handler compares the current
    // weapon; otherwise a shot from another gun would start this streak.
    shooter.onShot.Add([ref, gun, source](const kits::ShotInfo&) {
        if (ref && gun && source && source->CurrentWeapon() == gun.Get()) ref->StartLine();
    });
    shooter.onHit.Add([ref](const kits::ProjectileHit& hit) {
        if (ref) ref->End(hit.point);
    });
}

void LockOnMark(engine::GameObject& root) {
    root.AddComponent<game::LockOnIndicator>();
    // Four corner brackets around the point, in the plane that faces the camera.
    const Color red{1, 0.2f, 0.15f, 1};
    constexpr float reach = 0.45f, arm = 0.2f, thick = 0.035f;
    for (const float sx : {-1.0f, 1.0f})
        for (const float sy : {-1.0f, 1.0f}) {
            // Both bars run from the corner back towards the middle. At the upper right the corner
            // is (0.45, 0.45), and the flat bar is centred at x 0.35 and covers 0.25 to 0.45. That
            // leaves a gap of 0.5 between facing bars.
            const Vector3 corner(sx * reach, sy * reach, 0);
            AddShape(engine::PrimitiveType::Box, root.GetTransform(), "Bracket",
                     corner - Vector3(sx * arm * 0.5f, 0, 0), {arm, thick, thick}, red, {0, 0, 0}, true);
            AddShape(engine::PrimitiveType::Box, root.GetTransform(), "Bracket",
                     corner - Vector3(0, sy * arm * 0.5f, 0), {thick, arm, thick}, red, {0, 0, 0}, true);
        }
}

} // namespace

// The detector is added in any case; the streaks need both managers, so they must be on the player
// before this call.
void AddAimParts(engine::GameObject& player) {
    AddDetector(player);
    auto* shooter = player.GetComponent<kits::ShooterManager>();
    auto* items = player.GetComponent<kits::ItemManager>();
    if (!shooter || !items) return;
    const struct {
        int itemId;
        Color color;
    } trails[] = {{items::kSniperRifle, {1, 0.93f, 0.7f, 0.9f}},
                  {items::kLaserRifle, {0.4f, 0.95f, 1, 0.9f}}};
    // A rifle the player lacks, or one without a weapon component, is skipped and the other still
    // gets its streak. Equipment added after this call gets none.
    for (const auto& t : trails)
        if (engine::GameObject* equipment = items->GetEquipment(t.itemId))
            if (auto* weapon = equipment->GetComponentInChildren<kits::ShooterWeapon>(true))
                AddTrail(*shooter, *weapon, t.color);
}

// The address comes from LockOnIndicator itself, so the template and whoever asks for it by that
// constant cannot drift apart.
void RegisterAimTemplates(engine::Assets& assets) {
    assets.AddTemplate(std::string(game::LockOnIndicator::Address), LockOnMark);
}

} // namespace content
