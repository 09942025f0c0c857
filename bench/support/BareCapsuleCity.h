#pragma once
// The benchmarks' city in a bare Bullet world: a floor and a grid of blocks, with Bullet's own
// kinematic character controllers walking the streets. What our capsules and characters are
// timed against in the same run.
#include <memory>
#include <vector>

namespace bench {

struct CityLayout {
    int grid = 20;       // blocks along each side
    float block = 30;    // metres from one block's centre to the next
    float building = 20; // a block's width and height
};

struct BareWalker {
    float x = 0, y = 0, z = 0; // feet
    float dx = 0, dz = 1;      // heading, unit
};

class BareCapsuleCity {
public:
    BareCapsuleCity(const CityLayout& city, const std::vector<BareWalker>& walkers, float speed, float dt,
                    float stepHeight);
    ~BareCapsuleCity();
    BareCapsuleCity(const BareCapsuleCity&) = delete;
    BareCapsuleCity& operator=(const BareCapsuleCity&) = delete;

    // One step of the world; every 300th frame the walkers turn back, as ours do.
    void Step(int frame);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace bench
