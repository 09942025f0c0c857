#pragma once
// The game's own component on the player: it registers the player with the stage, places it
// at the spawn point and reaches the character kit's parts on the player object. It sits beside
// the stage manager and the profile, which call into it.
#include "engine/core/Component.h"
#include "kits/character/HealthController.h"
#include "kits/character/ItemManager.h"

namespace game {

class ExtraPlayerControl : public engine::Component {
public:
    engine::Ref<kits::ItemManager> kitItemManager;

    void Awake() override;

    // The kit's health on the player object.
    kits::HealthController* Health() const;
    // Equips slot 0 (bare hands) of the weapon area unless it is already in hand.
    void ResetItemSlot();
};

} // namespace game
