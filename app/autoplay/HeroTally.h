#pragma once
// What the stage's hero really did during a run, for the run's account: the distance its
// transform covered over the ground, its jumps (the kit motor's jump notification), its shots
// and strikes, and what they hit (the shooter's and the melee's hit notifications).
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include <vector>

namespace engine {
class GameObject;
}

namespace app {

struct HeroCounts {
    double walked = 0; // metres over the ground
    int jumps = 0;
    int shots = 0; // firearm shots and melee strikes
    int hits = 0;  // shots that struck something, strikes that hit a receiver
};

class HeroTally {
public:
    // Once a frame: follows the stage's hero, taking up a new one when the stage changes.
    void Update();
    // Lets go of the hero (the scene is going); the counts stay.
    void Detach();
    const HeroCounts& Counts() const { return counts; }

    // A frame's move further than this was a placement (a spawn, a revive), not a walk.
    static constexpr float kTeleportMetres = 3;

private:
    void Attach(engine::GameObject& hero);

    HeroCounts counts;
    engine::Ref<engine::GameObject> hero;
    std::vector<engine::Connection> heard;
    engine::Vector3 last{0, 0, 0};
};

} // namespace app
