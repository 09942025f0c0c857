#pragma once
// An ability button's count of uses left (the advert icon in its place when none are left)
// and a cover that blocks the button for a while.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

class ActivatibleButton;

class AbilityButtonUI : public engine::Component {
public:
    engine::Ref<engine::Text> useCount;
    engine::Ref<engine::Image> adsIcon; // offers a rewarded video for more uses
    engine::Ref<engine::Image> cover;
    engine::Ref<ActivatibleButton> activateVisual;

    void UpdateDisplay(int useCount);
    // Blocks the button for `time` seconds of game time; a new call starts the wait again.
    void Deactive(float time);

    void OnDisable() override;

private:
    engine::Routine Blocked(float time);
    engine::RoutineHandle blocking;
};

} // namespace game
