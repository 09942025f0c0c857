#pragma once
// Greys the switch-weapon button out while there is nothing to switch to: fewer than two
// weapon slots hold anything.
#include "engine/core/Component.h"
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

    // Whether the button offers a switch now.
    bool Offered() const { return offered; }

    void Start() override;
    void LateUpdate() override;

private:
    void Apply(bool offer);

    bool offered = false;
    bool applied = false;
};

} // namespace game
