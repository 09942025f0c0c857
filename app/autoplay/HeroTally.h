#pragma once
// What the stage's hero really did during a run, for the run's account: the distance its
// transform covered over the ground, its jumps (the kit motor's jump notification), its shots
// and strikes, and what they hit (the shooter's and the melee's hit notifications); and its
// traversal: double jumps and hook throws and pulls as the player controller reports them,
// climbs that ended standing on a roof, glides that carried it along at the glide's sink rate,
// and the highest it got.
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

struct TraversalCounts {
    int doubleJumps = 0;
    int hookThrows = 0;
    int hookPulls = 0; // pulls that reached their anchor
    int climbs = 0;
    int glides = 0;
    double highest = 0; // metres, the hero's feet above the street
};

class HeroTally {
public:
    // Once a frame: follows the stage's hero, taking up a new one when the stage changes.
    void Update();
    // Lets go of the hero (the scene is going); the counts stay.
    void Detach();
    const HeroCounts& Counts() const { return counts; }
    const TraversalCounts& Traversal() const { return traversal; }

    // A frame's move further than this was a placement (a spawn, a revive), not a walk.
    static constexpr float kTeleportMetres = 3;
    // A glide counts once it has carried the hero this far over the ground.
    static constexpr double kGlideMetres = 5;
    // Standing this high after a climb is standing on a roof, not back on the street.
    static constexpr float kRoofHeight = 2.5f;

private:
    void Attach(engine::GameObject& hero);
    void FollowTraversal(const engine::Vector3& at, const engine::Vector3& step);

    HeroCounts counts;
    TraversalCounts traversal;
    double glided = 0;         // metres over the ground in the glide under way
    bool glideCounted = false; // this glide has been counted
    bool climbed = false;      // a climb ended; the next stand tells where
    engine::Ref<engine::GameObject> hero;
    std::vector<engine::Connection> heard;
    engine::Vector3 last{0, 0, 0};
};

} // namespace app
