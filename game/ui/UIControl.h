#pragma once
// The stage HUD's root: it registers with the stage manager so every HUD element is reached
// through it, shows or hides the in-game controls together, shows the loading cover and tells
// whether a full-screen interface is open.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include <vector>

namespace game {

class UIControl : public engine::Component {
public:
    engine::Ref<engine::GameObject> controlUI; // the on-screen controls
    engine::Ref<engine::GameObject> loadingDisplay;
    engine::Ref<engine::Transform> minimap;
    std::vector<engine::Ref<engine::GameObject>> exclusiveElement; // full-screen interfaces

    void Awake() override;

    void ShowIngameUI(bool show);
    void LoadingVisual(bool show);
    // True while any listed interface is active in the hierarchy.
    bool IsExclusiveUIShowing() const;
};

} // namespace game
