#pragma once
// The first climb's hint on the HUD: how to move on a wall and let go, shown for a few
// seconds when the hero first takes a face. It sits on an object that stays active and shows
// and hides its panel, which is built hidden.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class ClimbHintUI : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;
    float showSeconds = 4; // of game time

    // Shows the panel, or keeps it up for another full spell when it is already showing.
    void Show();
    bool Showing() const;

private:
    engine::Routine HideLater();
    engine::RoutineHandle hiding;
};

} // namespace game
