/*
 * Turns an item id into a small tree of coloured primitives parented to the object it is given.
 * BuildWeaponModel picks the builder for the id; the builder makes a Maker for that root, lays the
 * parts out in the root's local space and returns the mount point the weapon has, if any. Maker
 * carries the parent and the name prefix from part to part. The returned pointers lead to objects
 * made under the root, so they outlast the Maker but not those objects.
 */
#include "content/weapons/WeaponModels.h"
#include "content/characters/SharedParts.h"
#include "content/weapons/Weapons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include <string>

namespace content {

namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::Vector3;

constexpr Color kSteel{0.2f, 0.2f, 0.23f, 1};
constexpr Color kGunmetal{0.34f, 0.35f, 0.38f, 1};
constexpr Color kPolymer{0.1f, 0.1f, 0.11f, 1};
constexpr Color kWood{0.58f, 0.35f, 0.17f, 1};
constexpr Color kOlive{0.36f, 0.42f, 0.22f, 1};
constexpr Color kForest{0.2f, 0.3f, 0.2f, 1};
constexpr Color kWhite{0.9f, 0.91f, 0.93f, 1};
constexpr Color kGlowCyan{0.3f, 0.95f, 1.0f, 1};
constexpr Color kLens{0.35f, 0.7f, 0.9f, 1};

// Meant to live for one builder's call: it holds a reference to the root's transform, which must
// outlive it, but its own copy of the weapon name.
class Maker {
public:
    Maker(engine::GameObject& root, const char* weapon) : root(root.GetTransform()), weapon(weapon) {}

    engine::GameObject& Box(const char* part, Vector3 at, Vector3 size, Color c, Vector3 deg = {0, 0, 0},
                            bool glowing = false) {
        // Prefix and part are joined here, so the pistol's "Body" becomes "PistolBody"; renaming
        // either half changes the name that paint is matched against.
        return AddShape(PrimitiveType::Box, root, weapon + part, at, size, c, deg, glowing);
    }
    engine::GameObject& Ball(const char* part, Vector3 at, Vector3 size, Color c, bool glowing = false) {
        return AddShape(PrimitiveType::Sphere, root, weapon + part, at, size, c, {0, 0, 0}, glowing);
    }
    // A cylinder lying along z.
    engine::GameObject& Tube(const char* part, Vector3 at, float diameter, float length, Color c,
                             bool glowing = false) {
        // At scale 1 the cylinder is two units tall along y, hence half the length in the scale;
        // the 90 degree turn about x then lays it along z. A length of 0.2 gives a y scale of 0.1.
        return AddShape(PrimitiveType::Cylinder, root, weapon + part, at, {diameter, length / 2, diameter}, c,
                        {90, 0, 0}, glowing);
    }
    engine::Transform& Point(const char* part, Vector3 at) {
        engine::Transform& t = engine::GameObject::Create(weapon + part, root.GetGameObject()).GetTransform();
        t.SetLocalPosition(at);
        return t;
    }
    // The hand's grip, angled back as pistol grips are.
    void Grip(Color c) { Box("Grip", {0, 0, -0.01f}, {0.032f, 0.1f, 0.045f}, c, {14, 0, 0}); }

private:
    engine::Transform& root;
    std::string weapon;
};

WeaponModel Pistol(engine::GameObject& root) {
    Maker m(root, "Pistol");
    m.Grip(kPolymer);
    m.Box("Body", {0, 0.065f, 0.045f}, {0.036f, 0.045f, 0.2f}, kSteel);
    m.Box("Guard", {0, 0.03f, 0.05f}, {0.012f, 0.03f, 0.05f}, kPolymer);
    m.Tube("Barrel", {0, 0.07f, 0.15f}, 0.018f, 0.02f, kPolymer);
    // Field order matters here: the first is the muzzle, and blade keeps its null default. The
    // barrel is 0.02 long about z 0.15, so its front is at 0.16, level with the muzzle.
    return {&m.Point("Muzzle", {0, 0.07f, 0.16f})};
}

WeaponModel Rifle(engine::GameObject& root) {
    Maker m(root, "Rifle");
    m.Grip(kPolymer);
    m.Box("Body", {0, 0.07f, 0.08f}, {0.05f, 0.085f, 0.42f}, kGunmetal);
    m.Box("Handguard", {0, 0.06f, 0.31f}, {0.056f, 0.06f, 0.17f}, kPolymer);
    m.Tube("Barrel", {0, 0.075f, 0.44f}, 0.022f, 0.2f, kSteel);
    m.Box("Magazine", {0, -0.02f, 0.16f}, {0.035f, 0.15f, 0.06f}, kPolymer, {-12, 0, 0});
    m.Box("Stock", {0, 0.045f, -0.22f}, {0.04f, 0.085f, 0.22f}, kPolymer);
    m.Box("Sight", {0, 0.125f, 0.1f}, {0.02f, 0.025f, 0.08f}, kSteel);
    // The barrel ends at 0.44 + 0.2 / 2 = 0.54, so the muzzle is 0.01 clear of it; a longer barrel
    // needs this point moved too.
    return {&m.Point("Muzzle", {0, 0.075f, 0.55f})};
}

WeaponModel Shotgun(engine::GameObject& root) {
    Maker m(root, "Shotgun");
    m.Grip(kWood);
    m.Box("Body", {0, 0.07f, 0.06f}, {0.05f, 0.07f, 0.22f}, kSteel);
    m.Tube("Barrel", {0, 0.088f, 0.42f}, 0.036f, 0.5f, kSteel);
    m.Tube("Tube", {0, 0.052f, 0.36f}, 0.03f, 0.4f, kSteel);
    m.Box("Pump", {0, 0.05f, 0.36f}, {0.056f, 0.05f, 0.15f}, kWood);
    m.Box("Stock", {0, 0.04f, -0.22f}, {0.046f, 0.09f, 0.26f}, kWood, {8, 0, 0});
    return {&m.Point("Muzzle", {0, 0.088f, 0.68f})};
}

WeaponModel RocketLauncher(engine::GameObject& root) {
    // The prefix is "RPG", the name in this weapon's FirearmSpec, so its body is "RPGBody".
    Maker m(root, "RPG");
    m.Grip(kPolymer);
    m.Tube("Body", {0, 0.11f, 0.15f}, 0.11f, 1.0f, kOlive);
    m.Tube("Flare", {0, 0.11f, -0.36f}, 0.14f, 0.06f, kSteel);
    m.Tube("Warhead", {0, 0.11f, 0.69f}, 0.13f, 0.12f, kForest);
    m.Ball("Tip", {0, 0.11f, 0.75f}, {0.13f, 0.13f, 0.2f}, kForest);
    m.Box("FrontGrip", {0, 0.03f, 0.28f}, {0.03f, 0.09f, 0.04f}, kPolymer);
    m.Box("Sight", {-0.07f, 0.16f, 0.2f}, {0.03f, 0.06f, 0.06f}, kSteel);
    return {&m.Point("Muzzle", {0, 0.11f, 0.85f})};
}

WeaponModel SniperRifle(engine::GameObject& root) {
    Maker m(root, "SniperRifle");
    m.Grip(kPolymer);
    m.Box("Body", {0, 0.065f, 0.08f}, {0.046f, 0.075f, 0.5f}, kForest);
    m.Tube("Barrel", {0, 0.075f, 0.57f}, 0.02f, 0.5f, kSteel);
    m.Tube("Scope", {0, 0.145f, 0.1f}, 0.045f, 0.26f, kPolymer);
    m.Ball("Lens", {0, 0.145f, 0.23f}, {0.04f, 0.04f, 0.015f}, kLens, true);
    m.Box("Mount", {0, 0.11f, 0.1f}, {0.02f, 0.03f, 0.08f}, kPolymer);
    m.Box("Magazine", {0, 0.0f, 0.12f}, {0.03f, 0.07f, 0.07f}, kPolymer);
    m.Box("Stock", {0, 0.04f, -0.25f}, {0.046f, 0.1f, 0.28f}, kForest);
    return {&m.Point("Muzzle", {0, 0.075f, 0.83f})};
}

WeaponModel LaserRifle(engine::GameObject& root) {
    Maker m(root, "LaserRifle");
    m.Grip(kGunmetal);
    m.Box("Body", {0, 0.07f, 0.1f}, {0.06f, 0.1f, 0.45f}, kWhite);
    // The body's half width is 0.03 and a strip 0.004 thick is centred at 0.031, so it spans 0.029
    // to 0.033: sunk 0.001 into the side and standing 0.003 proud of it.
    for (float side : {-1.0f, 1.0f})
        m.Box(side < 0 ? "StripLeft" : "StripRight", {side * 0.031f, 0.085f, 0.1f}, {0.004f, 0.018f, 0.36f},
              kGlowCyan, {0, 0, 0}, true);
    m.Tube("Emitter", {0, 0.075f, 0.38f}, 0.05f, 0.12f, kGunmetal);
    m.Ball("Focus", {0, 0.075f, 0.45f}, {0.045f, 0.045f, 0.045f}, kGlowCyan, true);
    m.Box("Stock", {0, 0.05f, -0.18f}, {0.05f, 0.08f, 0.18f}, kWhite);
    return {&m.Point("Muzzle", {0, 0.075f, 0.48f})};
}

WeaponModel Bat(engine::GameObject& root) {
    Maker m(root, "Bat");
    m.Tube("Knob", {0, 0, -0.07f}, 0.045f, 0.02f, kWood);
    m.Tube("Handle", {0, 0, 0.08f}, 0.032f, 0.3f, kPolymer);
    m.Tube("Body", {0, 0, 0.45f}, 0.065f, 0.5f, kWood);
    m.Ball("End", {0, 0, 0.7f}, {0.065f, 0.065f, 0.05f}, kWood);
    // The blade is the second field, so it is set by name, leaving the muzzle null.
    WeaponModel w;
    w.blade = &m.Point("Blade", {0, 0, 0.55f});
    return w;
}

WeaponModel Grenade(engine::GameObject& root) {
    Maker m(root, "Grenade");
    m.Ball("Body", {0, 0, 0}, {0.075f, 0.09f, 0.075f}, kOlive);
    m.Box("Lever", {0, 0.03f, 0.035f}, {0.015f, 0.06f, 0.01f}, kSteel);
    m.Tube("Fuse", {0, 0.05f, 0}, 0.03f, 0.02f, kSteel);
    return {};
}

} // namespace

// Each call adds new parts and clears none, so a second call on the same root would double the
// model.
WeaponModel BuildWeaponModel(int itemId, engine::GameObject& root) {
    switch (itemId) {
    case items::kPistol:
        return Pistol(root);
    case items::kRifle:
        return Rifle(root);
    case items::kShotgun:
        return Shotgun(root);
    case items::kRocketLauncher:
        return RocketLauncher(root);
    case items::kSniperRifle:
        return SniperRifle(root);
    case items::kLaserRifle:
        return LaserRifle(root);
    case items::kBat:
        return Bat(root);
    case items::kGrenade:
        return Grenade(root);
    default:
        // The root stays untouched and both pointers are null. The grenade returns the same pair,
        // so null pointers do not tell whether anything was built.
        return {};
    }
}

} // namespace content
