#pragma once
// Shows and hides the held weapons' models (drawn when equipped, put away when hidden).
#include "engine/core/Component.h"

namespace kits {

class WeaponVisual : public engine::Component {
public:
    float drawSeconds = 0.25f;

    void HideWeapons(bool immediately = false);
    void DrawWeapons();
    bool WeaponsHidden() const;
};

} // namespace kits
