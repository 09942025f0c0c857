#pragma once
// The hero's side of driving. It notices when he stands at a vehicle's door and offers the
// vehicle button; the interact press steps him to the door and plays the get-in animation,
// whose events seat him (the driver thrown out), swing the door and hand control over:
// the driving controls and camera instead of his own, the vehicle in status Player. The
// interact press at the wheel plays the get-out animation, whose events put him back at the
// door and hand control back. Blown up under him, the vehicle throws him out hurt.
#include "engine/anim/AnimationEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/vehicles/CharacterComponents.h"
#include <array>

namespace engine {
class Animator;
class Transform;
} // namespace engine

namespace kits {
class CarController;
}

namespace game {

class AIVehicle;
class VehicleComponent;

class DriveVehicle : public engine::Component, public engine::IAnimationEventReceiver {
public:
    // Preference set once the hero has been shown the vehicle button, or has driven.
    static constexpr const char* kFirstTimeDrive = "FirstTimeDrive";
    // Animator names of the get-in and get-out sequences.
    static constexpr const char* kStartDriveCar = "StartDriveCar";
    static constexpr const char* kStartDriveBike = "StartDriveBike";
    static constexpr const char* kGetOutVehicle = "GetOutVehicle"; // trigger
    static constexpr const char* kLandLow = "LandLow";
    // Animation events.
    static constexpr const char* kGetInEvent = "GetIn";
    static constexpr const char* kGetOutEvent = "GetOut";
    static constexpr const char* kSwitchControlEvent = "SwitchControl";     // int: 1 to the vehicle
    static constexpr const char* kChangeDoorStateEvent = "ChangeDoorState"; // int: 1 opens

    CharacterComponents characterComponents;
    bool gettingOnCar = false, gettingOnBike = false;
    bool inVehicle = false;
    bool canEnter = false;
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<VehicleComponent> vehicleComponent;
    engine::Ref<AIVehicle> m_AIVehicle;
    engine::Ref<engine::Transform> handleTrigger, sitPoint;
    engine::Ref<engine::Transform> door; // kept from an earlier car while on a bike
    engine::Ref<kits::CarController> carControl;
    bool showingBtn = false;

    float getInStepSeconds = 0.2f; // to the door handle before the animation starts
    float ejectDamage = 200;
    float ejectPush = 5;
    float ejectLift = 0.5f; // above the door point

    void GetInVehicle();
    void GetOutVehicle();
    engine::Routine GetInPosition(float time);
    void GetIn();
    void ChangeDoorState(int open);
    void SwitchControl(bool controlMode);
    void GetOut();
    void OnVehicleDestruction(bool fromDestroy);
    void ComponentsStatus(bool active);
    // The vehicle root of the vehicle in reach or being driven; null when none.
    engine::Transform* VehicleRoot() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnAnimationEvent(const engine::AnimationEvent& e) override;

private:
    void TakeVehicle(engine::GameObject& root);
    float RemainingAnimationTime() const;
    void TweenToZero(engine::Transform& hero, float seconds);
    void SetPlayerLayer(engine::GameObject& root) const;
    void SubscribeDestruction();

    std::array<engine::Connection, 2> interact;
    engine::Connection destruction;
};

} // namespace game
