#pragma once
// Stand-in for the boot and main-menu flow: after a short real-time wait it loads the next
// scene, so a run goes from start-up into the city on its own.
#include "engine/core/Component.h"
#include <string>

namespace content {

class SceneAdvance : public engine::Component {
public:
    std::string next;
    double delaySeconds = 0.5;
    bool createProfile = false; // make the profile exist early, as start-up does

    void Awake() override;

private:
    engine::Routine Advance();
};

} // namespace content
