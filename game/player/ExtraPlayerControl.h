#pragma once
// The game's own component on the player: it reaches the character kit's parts on the player
// object. The scene hands it to the stage manager as the stage's player and stands it on the
// spawn point; the stage and the profile call into it, so it includes nothing of theirs.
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
