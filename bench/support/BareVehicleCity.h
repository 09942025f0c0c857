#pragma once
// A city's statics and a fleet of Bullet's own ray-cast vehicles in a bare Bullet world: what
// our vehicles are timed against in the same run. Bodies, wheels and their rays match ours.
#include <memory>
#include <vector>

namespace bench {

struct BareBox {
    float cx = 0, cy = 0, cz = 0; // centre
    float sx = 1, sy = 1, sz = 1; // full size
};

struct BareWheel {
    float x = 0, y = 0, z = 0; // anchor in the body's frame
    bool front = false;
};

struct BareCarSpec {
    float mass = 1300;
    std::vector<BareBox> boxes; // the body's boxes in its frame
    float centreOfMassDrop = 0.3f;
    std::vector<BareWheel> wheels;
    float radius = 0.33f;
    float restLength = 0.3f;
    float stiffness = 28; // Bullet's: per unit of chassis mass
    float damping = 2.4f;
    float frictionSlip = 1.1f;
    float rollInfluence = 0.25f;
    float maxDriveForce = 6000; // newtons at full throttle
};

struct BareCarStart {
    float x = 0, y = 0, z = 0;
    float yawDegrees = 0;
};

class BareVehicleCity {
public:
    BareVehicleCity(const std::vector<BareBox>& statics, const BareCarSpec& spec,
                    const std::vector<BareCarStart>& cars, float dt);
    ~BareVehicleCity();
    BareVehicleCity(const BareVehicleCity&) = delete;
    BareVehicleCity& operator=(const BareVehicleCity&) = delete;

    // One step: every car drives at `speed` along its heading, to `reach` metres ahead of where
    // it started, then backwards as far behind, and so on.
    void Step(float speed, float reach);
    float MeanSpeed() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace bench
