#pragma once
// What the hero really did with vehicles during a run, for the run's account: the times he
// took a wheel (his driving part handing control to a vehicle), the metres the vehicles he
// drove covered over the ground while he was at the wheel, the top speed their kit read, and
// the vehicles destroyed, as the game's own daily-quest counter "VEHICLE_DESTROYED" rose.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {
class DriveVehicle;
}

namespace app {

struct VehicleCounts {
    int entered = 0;
    double driven = 0;   // metres
    double topSpeed = 0; // km/h
    int destroyed = 0;
};

class VehicleTally {
public:
    // Once a frame in the city.
    void Update();
    // The scene is going; the counts stay.
    void Detach();
    const VehicleCounts& Counts() const { return counts; }

    static constexpr const char* kDestroyedCounter = "VEHICLE_DESTROYED";
    // A frame's move further than this was a placement, not a drive.
    static constexpr float kTeleportMetres = 8;

private:
    VehicleCounts counts;
    engine::Ref<game::DriveVehicle> drive;
    bool wasDriving = false;
    bool haveLast = false;
    engine::Vector3 last{0, 0, 0};
    int destroyedAtStart = -1;
};

} // namespace app
