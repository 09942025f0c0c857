/*
 * Puts the equipment objects of the items in hand away and brings them back, scaling them over
 * time in a coroutine. Each hide or draw first settles a motion still running, then gathers the
 * held objects afresh, so the scale recorded for an object is its full one and not one left
 * half-way. An item equipped while hidden is switched off as it arrives.
 */
#include "kits/character/combat/WeaponVisual.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "kits/character/ItemManager.h"
#include <algorithm>

namespace kits {

void WeaponVisual::Awake() {
    if (!itemManager) itemManager = GetComponent<ItemManager>();
    if (itemManager)
        equipped = itemManager->onFinishEquipItem.Connect([this](int, Item& item) { OnEquipped(item); });
}

void WeaponVisual::OnDisable() {
    Settle();
}

void WeaponVisual::OnEquipped(Item& item) {
    if (!hidden || !itemManager) return;
    if (engine::GameObject* g = itemManager->GetEquipment(item.id)) g->SetActive(false);
}

void WeaponVisual::CollectHeld() {
    held.clear();
    if (!itemManager) return;
    for (const EquipArea& area : itemManager->equipAreas) {
        const Item* item = area.currentEquippedItem.Get();
        engine::GameObject* g = item ? itemManager->GetEquipment(item->id) : nullptr;
        if (g) held.push_back({g, g->GetTransform().LocalScale()});
    }
}

void WeaponVisual::Settle() {
    if (!motion) return;
    StopRoutine(motion);
    motion = {};
    Finish(motionTowardsShown);
}

// A draw leaves showing to the item manager, which hides what is unequipped meanwhile.
void WeaponVisual::Finish(bool drawing) {
    for (const Shown& s : held) {
        if (!s.object) continue;
        s.object->GetTransform().SetLocalScale(s.scale);
        if (!drawing) s.object->SetActive(false);
    }
}

void WeaponVisual::HideWeapons(bool immediately) {
    // A repeated hide goes on while a motion runs, so an immediate one can cut a slow one short.
    if (hidden && !motion) return;
    Settle();
    hidden = true;
    CollectHeld();
    if (immediately || drawSeconds <= 0 || !IsActiveAndEnabled()) {
        for (const Shown& s : held)
            if (s.object) s.object->SetActive(false);
        return;
    }
    motionTowardsShown = false;
    motion = StartRoutine(Scale(false));
}

void WeaponVisual::DrawWeapons() {
    if (!hidden) return;
    Settle();
    hidden = false;
    CollectHeld();
    // Switched on before the motion, because Finish after a draw only restores the scale.
    for (const Shown& s : held)
        if (s.object) s.object->SetActive(true);
    if (drawSeconds <= 0 || !IsActiveAndEnabled()) return;
    motionTowardsShown = true;
    motion = StartRoutine(Scale(true));
}

// With drawSeconds 0.25 and t at 0.1, k is 0.4: a draw shows 0.4 of the scale, a hide 0.6. The
// loop ends before k is applied at 1, so Finish sets the exact scale.
engine::Routine WeaponVisual::Scale(bool drawing) {
    for (float t = 0; t < drawSeconds;) {
        const float k = std::clamp(t / drawSeconds, 0.0f, 1.0f);
        for (const Shown& s : held)
            if (s.object) s.object->GetTransform().SetLocalScale(s.scale * (drawing ? k : 1 - k));
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime();
    }
    // Cleared first, so a later Settle finds no motion to finish again.
    motion = {};
    Finish(drawing);
}

} // namespace kits
