#include "content/PhysicsLayers.h"
#include "content/characters/SharedParts.h"
#include "content/weapons/WeaponModels.h"
#include "content/weapons/Weapons.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "game/player/aim/BulletChase.h"
#include "kits/character/combat/Projectile.h"

namespace content {

namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::Vector3;

// A shot flies straight on its body, unpushed: it has no solid collider (its own sweep finds
// what it hits) and neither gravity nor drag.
void Shot(engine::GameObject& root) {
    root.SetLayer(content::layers::Projectile);
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(0.05f);
    body.SetUseGravity(false);
    body.SetDrag(0);
    body.SetAngularDrag(0);
    body.SetConstraints(engine::constraints::FreezeRotation);
    root.AddComponent<kits::Projectile>();
}

// A glowing streak along +z, the way it flies.
void Streak(engine::GameObject& root, const char* name, float width, float length, const Color& glow) {
    AddShape(PrimitiveType::Capsule, root.GetTransform(), name, {0, 0, -length / 4},
             {width, length / 2, width}, glow, {90, 0, 0}, true);
}

// Rockets and bullets home in on the marked target; pellets keep their spread and the laser
// its line.
void Homing(engine::GameObject& root) {
    root.AddComponent<game::BulletChase>();
}

void Bullet(engine::GameObject& root) {
    Shot(root);
    Homing(root);
    Streak(root, "Tracer", 0.035f, 0.3f, {1.0f, 0.86f, 0.4f, 1});
}

void Pellet(engine::GameObject& root) {
    Shot(root);
    AddShape(PrimitiveType::Sphere, root.GetTransform(), "Spark", {0, 0, 0}, Vector3(0.05f),
             {1.0f, 0.6f, 0.2f, 1}, {0, 0, 0}, true);
}

void Rocket(engine::GameObject& root) {
    Shot(root);
    Homing(root);
    engine::Transform& t = root.GetTransform();
    AddShape(PrimitiveType::Cylinder, t, "Casing", {0, 0, 0}, {0.08f, 0.16f, 0.08f}, {0.36f, 0.42f, 0.22f, 1},
             {90, 0, 0});
    AddShape(PrimitiveType::Sphere, t, "Nose", {0, 0, 0.16f}, {0.08f, 0.08f, 0.12f}, {0.2f, 0.3f, 0.2f, 1});
    AddShape(PrimitiveType::Sphere, t, "Flame", {0, 0, -0.22f}, {0.09f, 0.09f, 0.18f},
             {1.0f, 0.55f, 0.15f, 1}, {0, 0, 0}, true);
}

void LaserBolt(engine::GameObject& root) {
    Shot(root);
    Streak(root, "Glow", 0.07f, 0.6f, {0.3f, 0.95f, 1.0f, 1});
    Streak(root, "Core", 0.03f, 0.62f, {0.92f, 1.0f, 1.0f, 1});
}

// A live grenade: it bounces and rolls on its own body until whatever threw it sets it off.
void LiveGrenade(engine::GameObject& root) {
    root.SetLayer(content::layers::Projectile);
    BuildWeaponModel(items::kGrenade, root);
    root.AddComponent<engine::SphereCollider>(0.06f);
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(0.4f);
    body.SetDrag(0.1f);
    body.SetAngularDrag(0.8f);
}

} // namespace

void RegisterProjectiles(engine::Assets& assets) {
    assets.AddTemplate(kBulletAddress, Bullet, {"Projectile"});
    assets.AddTemplate(kPelletAddress, Pellet, {"Projectile"});
    assets.AddTemplate(kRocketAddress, Rocket, {"Projectile"});
    assets.AddTemplate(kLaserBoltAddress, LaserBolt, {"Projectile"});
    assets.AddTemplate(kGrenadeAddress, LiveGrenade, {"Throwable"});
}

} // namespace content
