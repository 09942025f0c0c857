#pragma once
// What the driver's side of a vehicle is made of, set in its template: where the hero stands to
// get in (the door handle), the seat a driver sits in, and how the driving camera sits behind
// it. It can empty its seat: throw the driver out at the door, or take him away at once.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "kits/vehicle/camera/CameraViewSetting.h"

namespace engine {
class Transform;
}

namespace game {

class VehicleComponent : public engine::Component {
public:
    // On the ground beside the driver's door; its root is the vehicle's root.
    engine::Ref<engine::Transform> handleTrigger;
    // A driver model sits as its first child; the hero is parented to it while driving.
    engine::Ref<engine::Transform> sitPoint;
    kits::CameraViewSetting cameraViewSetting;
    engine::Ref<engine::Transform> driver; // last found in the seat

    // Seconds a thrown-out driver lies in the street before he is cleared away.
    float thrownDriverSeconds = 10;

    // Raised with 15 when a driver is thrown out: the law notices a car being taken.
    // The arrest gauge listens here once it exists.
    engine::Event<float> arrestRaised;

    // Throws the driver model out at the door, limp, to be cleared away later.
    void EmptyDriverSeat();
    // Takes the driver model away at once (the police or a mission put their own in).
    void RemoveDriver();
    engine::Transform* Root() const;
};

} // namespace game
