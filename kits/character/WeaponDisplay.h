#pragma once
// The HUD panel that names the weapon just equipped and then fades away, on real time so it
// also clears while play is slowed.
#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "kits/character/ItemManager.h"

namespace kits {

class WeaponDisplay : public engine::Component {
public:
    engine::Ref<ItemManager> itemManager;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::CanvasGroup> group;
    int area = 0; // the equip area it reports
    float showSeconds = 1.5f;
    float fadeSeconds = 0.5f;

    void Start() override;
    void OnDestroy() override;
    void Show(const Item& item);

private:
    engine::Routine Fade();
    engine::Ref<ItemManager> subscribed;
    engine::RoutineHandle fading;
};

} // namespace kits
