#pragma once
// The driving-controls hub: it holds the three control objects the game switches between (the
// on-foot controls, the driving controls with the on-screen pedals and steering, and the
// get-in control, a vehicle button), and while the player drives it fills one VehicleInput
// every physics step from the keyboard, the current gamepad and the on-screen controls. Keys
// and steering buttons steer smoothly and let the wheel return to the centre; the pad's
// triggers and left stick give their own amounts. The look-back and change-view actions drive
// the driving camera when one is given.
//
// Getting in and out is no business of the hub: the game's own interact action does it, and
// the get-in control presses that action's control.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "kits/vehicle/controls/VehicleInput.h"
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class InputAction;
class InputActionAsset;
class InputActionMap;
} // namespace engine

namespace kits {

class DrivingCamera;

class VehicleControlsHub : public engine::Component {
public:
    // The scene's hub, or null.
    static VehicleControlsHub* Instance();

    engine::Ref<engine::GameObject> onFootControls;
    engine::Ref<engine::GameObject> drivingControls;
    engine::Ref<engine::GameObject> getInControl;
    engine::Ref<DrivingCamera> drivingCamera;
    // The action document with the map "Driving" (see DrivingActions.h); empty for the kit's.
    // A document that cannot be read is logged and the kit's is used instead.
    std::string actionDocument;
    float steerSpeed = 2.5f;       // per second towards full lock while a steering key is held
    float steerReturnSpeed = 4.0f; // per second back to the centre once it is let go
    float padDeadZone = 0.15f;     // of the stick and the triggers

    // What the player asks of the vehicle, as of the last physics step; all zero on foot.
    const VehicleInput& Input() const { return input; }
    bool IsDriving() const { return driving; }
    // Hands the controls over: the driving controls shown and read, the on-foot ones hidden
    // (or back again). Either way the inputs start from rest.
    void SetDriving(bool on);
    void ShowGetInControl(bool show);
    // Throttle, brake and steering to 0, handbrake, horn and boost off; the steering wheel
    // stands straight at once.
    void ResetInputs();

    // The map of driving actions, built from the document on first use; null when none can be.
    engine::InputActionMap* DrivingMap();
    // The control an on-screen button presses for one action: its first keyboard binding.
    // Empty (logged) when the action has none.
    std::string OnScreenControlOf(std::string_view action);

    VehicleControlsHub();
    ~VehicleControlsHub() override;
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void Build();
    bool Held(engine::InputAction* action) const;
    bool HeldFully(engine::InputAction* action) const;
    void Sample(float dt);

    static inline engine::Ref<VehicleControlsHub> _instance;
    static inline bool _resetRegistered = false;

    std::unique_ptr<engine::InputActionAsset> asset;
    std::string builtFrom;
    bool built = false;
    engine::InputActionMap* map = nullptr;
    engine::InputAction *throttle = nullptr, *brake = nullptr, *steerLeft = nullptr, *steerRight = nullptr,
                        *handbrake = nullptr, *horn = nullptr, *boost = nullptr, *lookBack = nullptr,
                        *changeView = nullptr;
    VehicleInput input;
    bool driving = false;
};

} // namespace kits
