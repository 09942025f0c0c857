#pragma once
// The stage HUD's root: it registers with the stage manager so every HUD element is reached
// through it, shows or hides the in-game controls together, shows the loading cover and tells
// whether a full-screen interface is open. It sits beside the stage manager, which holds it;
// the HUD pieces it lists live in their own folders and are only named here.
#include "engine/core/Component.h"
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace kits {
class KitHud;
class WeaponDisplay;
} // namespace kits

namespace game {

class CrossHair;
class UIFocusUtility;
class VehicleBtn;

// The on-screen action buttons, one per action, each pressing a bound control of its action.
// The buttons' state displays (jump or glide, melee or ranged, aim on) go on these objects.
struct HudActionButtons {
    engine::Ref<engine::GameObject> jump, attack, aim, grapple, interact, switchWeapon, melee, reload;
};

class UIControl : public engine::Component {
public:
    // HUD pieces of later features (arrest gauge, mission HUD, shop, action buttons, crosshair,
    // trial and refill offers, weapon selection, advert breaks) join these fields as they come.
    engine::Ref<engine::GameObject> controlUI; // the on-screen controls; holds CharacterControlUI
    engine::Ref<kits::KitHud> kitHUD;          // health, ammunition, hit marker; the player binds it
    engine::Ref<kits::WeaponDisplay> weaponDisplayUI;
    engine::Ref<engine::GameObject> loadingDisplay;
    engine::Ref<engine::Transform> minimap;
    engine::Ref<UIFocusUtility> uIFocusUtility;
    engine::Ref<CrossHair> crosshair; // hidden until aim mode or the hook shows it
    HudActionButtons actionButtons;
    engine::Ref<VehicleBtn> vehicleBtn;                            // on actionButtons.interact
    std::vector<engine::Ref<engine::GameObject>> exclusiveElement; // full-screen interfaces

    void Awake() override;

    void ShowIngameUI(bool show);
    void LoadingVisual(bool show);
    // True while any listed interface is active in the hierarchy.
    bool IsExclusiveUIShowing() const;
};

} // namespace game
