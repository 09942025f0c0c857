#pragma once
// The reserve of each kind of ammunition, by ammo id, kept as the amount of that item in the
// character's item manager.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kits {

class ItemManager;

class AmmoManager : public engine::Component {
public:
    engine::Ref<ItemManager> itemManager; // on the same object when unset

    int GetAmmoCount(int ammoID) const;
    void AddAmmo(int ammoID, int amount);
    // Takes up to `wanted` from the reserve and returns how many were taken.
    int UseAmmo(int ammoID, int wanted);

    void Awake() override;
};

} // namespace kits
