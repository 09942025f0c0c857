#pragma once
// Removes its own object once `seconds` of game time have passed: a driver thrown into the
// street lies there a while, then is cleared away whatever became of his vehicle.
#include "engine/core/Component.h"

namespace game {

class TimedRemoval : public engine::Component {
public:
    float seconds = 10;

    void Start() override;

private:
    engine::Routine RemoveLater();
};

} // namespace game
