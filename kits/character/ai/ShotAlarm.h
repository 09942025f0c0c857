#pragma once
// Frightens the AI people near the shots of the ShooterManager on its object: round the
// shooter when a shot goes off and round the spot where it lands; either way they run from the
// shooter.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace kits {

struct ProjectileHit;
struct ShotInfo;

class ShotAlarm : public engine::Component {
public:
    float shotRange = 25;  // metres round the muzzle
    float impactRange = 8; // metres round where a shot lands
    int layerMask = ~0;    // the layers the people's colliders are on

    void Awake() override;

private:
    void OnShot(const ShotInfo& shot);
    void OnImpact(const ProjectileHit& hit);

    engine::Connection shotConnection, hitConnection;
};

} // namespace kits
