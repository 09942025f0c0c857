/*
 * Shows an item's name when its equip finishes in the watched area, holds it for showSeconds and
 * fades it out.
 */
#include "kits/character/WeaponDisplay.h"
#include "engine/core/Time.h"
#include <algorithm>

namespace kits {

void WeaponDisplay::Start() {
    if (group) group->alpha = 0;
    if (!itemManager) return;
    subscribed = itemManager;
    itemManager->onFinishEquipItem.Add(
        [this](int equipArea, Item& item) {
            if (equipArea == area) Show(item);
        },
        this);
}

void WeaponDisplay::OnDestroy() {
    // Start remembered the manager it subscribed to, so this reaches the right one even if
    // itemManager was changed since.
    if (subscribed) subscribed->onFinishEquipItem.RemoveOwner(this);
}

void WeaponDisplay::Show(const Item& item) {
    if (label) label->SetText(item.Name());
    if (group) group->alpha = 1;
    // A fade still running would go on lowering the alpha just set to 1.
    StopRoutine(fading);
    if (IsActiveAndEnabled()) fading = StartRoutine(Fade());
}

engine::Routine WeaponDisplay::Fade() {
    co_await engine::WaitForSecondsRealtime{showSeconds};
    for (float t = 0; t < fadeSeconds && group;) {
        t += engine::Time::UnscaledDeltaTime();
        group->alpha = 1 - std::clamp(t / fadeSeconds, 0.0f, 1.0f);
        co_await engine::NextFrame{};
    }
    if (group) group->alpha = 0;
}

} // namespace kits
