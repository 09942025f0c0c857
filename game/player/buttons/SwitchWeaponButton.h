#pragma once
// Greys the switch-weapon button out while there is nothing to switch to: fewer than two
// weapon slots hold anything.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class OnScreenButton;
} // namespace engine

namespace kits {
class ItemManager;
}

namespace game {

class SwitchWeaponButton : public engine::Component {
public:
    engine::Ref<kits::ItemManager> itemManager; // among its parents, else the stage's player's
    engine::Ref<engine::Image> display;
    engine::Ref<engine::OnScreenButton> button; // on its own object when unset

    void Start() override;
    void LateUpdate() override;
    // Whether the button offers a switch now.
    bool Offered() const { return offered; }

private:
    void Refresh();

    bool offered = false;
    bool refreshPending = false;
    engine::Connection equipped, unequipped, added;
};

} // namespace game
