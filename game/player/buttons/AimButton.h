#pragma once
// Shows the HUD aim button only while a weapon that can aim is in hand: it listens to the
// player's item manager and is hidden from the start.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include <vector>

namespace kits {
class Item;
class ItemManager;
} // namespace kits

namespace game {

class AimButton : public engine::Component {
public:
    static inline const std::vector<int> validItemID{15}; // the scoped rifle

    // The player's; the stage's player when unset.
    engine::Ref<kits::ItemManager> itemManager;

    static bool CanAim(int itemId);

    void Start() override;

private:
    void OnEquipped(int area, kits::Item& item);
    void OnUnequipped(int area, kits::Item& item);

    engine::Connection equipped, unequipped;
};

} // namespace game
