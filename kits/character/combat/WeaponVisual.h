#pragma once
// Shows and hides the held weapons' models (drawn when equipped, put away when hidden): the
// equipment objects of the items in hand, grown in or shrunk away over drawSeconds.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include <vector>

namespace kits {

class Item;
class ItemManager;

class WeaponVisual : public engine::Component {
public:
    float drawSeconds = 0.25f;
    engine::Ref<ItemManager> itemManager; // on the same object when unset

    // Puts the weapons in hand away; `immediately` skips the motion. Items equipped while
    // hidden stay hidden.
    void HideWeapons(bool immediately = false);
    void DrawWeapons();
    bool WeaponsHidden() const { return hidden; }

    void Awake() override;
    void OnDisable() override;

private:
    struct Shown {
        engine::Ref<engine::GameObject> object;
        engine::Vector3 scale{1, 1, 1};
    };
    void CollectHeld();
    void Settle(); // ends a running motion where it was going
    void Finish(bool drawing);
    engine::Routine Scale(bool drawing);
    void OnEquipped(Item& item);

    bool hidden = false;
    bool motionTowardsShown = false;
    std::vector<Shown> held; // the equipment of the items in hand, with its own scale
    engine::RoutineHandle motion;
    engine::Connection equipped;
};

} // namespace kits
