#pragma once
// Each weapon's look, built from primitives: the grip at the root's origin, the barrel (or the
// bat's length) along +z and the top of the gun along +y. The renderer a paint goes on is the
// one named "<weapon>Body".
namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace content {

struct WeaponModel {
    engine::Transform* muzzle = nullptr; // where shots leave (firearms)
    engine::Transform* blade = nullptr;  // where strikes land (melee weapons)
};

// Nothing is built for an item without a look (bare hands, ammunition).
WeaponModel BuildWeaponModel(int itemId, engine::GameObject& root);

} // namespace content
