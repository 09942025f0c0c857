#pragma once
// The autoplay's turn in the city, played on the HUD's touch controls as a player's fingers
// would: once the hero can be steered it runs along the street on the joystick and jumps, swaps
// to the firearm, turns the view to the buildings with a swipe, fires at the wall, turns back,
// runs on and throws a punch; then it double-jumps, throws the hook at the sky and at a
// building, is pulled up the wall and glides down. Everything goes through queued touches,
// timed by game time.
#include "engine/core/Math.h"
#include <cstddef>

namespace game {
class UIControl;
}

namespace app {

struct DrillMove;

class HeroDrill {
public:
    // Once a frame, in the input phase, while the city is loaded.
    void Update();
    // A new scene: the drill starts over when the city comes again.
    void Reset();
    // Every move made and every finger lifted.
    bool Finished() const;

private:
    void Begin(const DrillMove& m, const game::UIControl& hud);
    // Lifts the tapping finger when its tap is over and drags the swiping one on.
    void Continue();

    bool started = false;
    double startedAt = 0;
    std::size_t next = 0;
    double tapUpAt = -1; // the tapping finger lifts then
    engine::Vector2 tapAt{0, 0};
    double swipeFrom = -1, swipeSeconds = 0;
    engine::Vector2 swipeStart{0, 0}, swipeBy{0, 0};
    bool stickHeld = false;
};

} // namespace app
