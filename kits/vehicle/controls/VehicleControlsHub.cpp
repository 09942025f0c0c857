/*
 * Turns the driving action map and the gamepad's axes into one set of vehicle inputs, and switches
 * between on-foot and driving controls. Build reads the action document when first needed and
 * caches a pointer per action. SetDriving enables or disables the map; while driving, FixedUpdate
 * samples the vehicle's inputs and Update handles the camera keys. One hub at a time is the shared
 * instance.
 */
#include "kits/vehicle/controls/VehicleControlsHub.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputError.h"
#include "engine/input/InputSystem.h"
#include "kits/vehicle/camera/DrivingCamera.h"
#include "kits/vehicle/controls/DrivingActions.h"
#include <algorithm>
#include <cmath>

namespace kits {

namespace {
// A pad axis past its dead zone, rescaled so the far end still reads 1.
float PastDeadZone(float value, float deadZone) {
    if (!std::isfinite(value)) return 0;
    const float magnitude = std::abs(value);
    if (magnitude <= deadZone) return 0;
    // With a dead zone of 0.2, 0.6 reads as 0.5, so the value grows from zero at the edge instead
    // of jumping. A dead zone of 1 would divide by zero, so from there on anything past it reads
    // full.
    const float scaled = deadZone < 1 ? (magnitude - deadZone) / (1 - deadZone) : 1.0f;
    return std::copysign(std::min(scaled, 1.0f), value);
}
} // namespace

VehicleControlsHub::VehicleControlsHub() = default;
VehicleControlsHub::~VehicleControlsHub() = default;

VehicleControlsHub* VehicleControlsHub::Instance() {
    return _instance.Get();
}

void VehicleControlsHub::Awake() {
    if (!_resetRegistered) {
        _resetRegistered = true;
        // The callback clears the flag too, so the first Awake after a reset registers again.
        engine::Engine::Get().RegisterStaticReset([] {
            _instance = nullptr;
            _resetRegistered = false;
        });
    }
    if (VehicleControlsHub* other = _instance.Get(); other && other != this)
        engine::Log::Warning("a second vehicle controls hub on \"{}\"; the one on \"{}\" stays the scene's",
                             GetGameObject().Name(), other->GetGameObject().Name());
    else
        _instance = this;
}

void VehicleControlsHub::OnDestroy() {
    if (_instance.Get() == this) _instance = nullptr;
    if (asset) asset->Disable();
}

void VehicleControlsHub::Build() {
    const std::string_view wanted = actionDocument.empty() ? driving::DefaultDocument() : actionDocument;
    // Compares the text, so repeated calls are cheap and a rejected document is not parsed and
    // logged again each time. A changed document takes effect at the next call of DrivingMap,
    // OnScreenControlOf or SetDriving.
    if (built && builtFrom == wanted) return;
    if (asset) asset->Disable();
    asset.reset();
    map = nullptr;
    built = true;
    builtFrom = wanted;
    // The members are set only once parsing and the map lookup have both passed, so an exception
    // leaves them null. map points into asset and must change together with it.
    auto read = [this](std::string_view document) {
        auto made = engine::InputActionAsset::FromJson(document);
        engine::InputActionMap& m = made->GetActionMap(driving::kMap);
        asset = std::move(made);
        map = &m;
    };
    try {
        read(wanted);
    } catch (const engine::InputError& e) {
        engine::Log::Error("vehicle controls: the driving actions cannot be read ({}); the kit's are used",
                           e.what());
        if (!actionDocument.empty()) read(driving::DefaultDocument());
    }
    auto find = [this](std::string_view name) {
        engine::InputAction* a = map ? map->FindAction(name) : nullptr;
        if (map && !a)
            engine::Log::Error("vehicle controls: no driving action \"{}\"; it does nothing", name);
        return a;
    };
    throttle = find(driving::kThrottle);
    brake = find(driving::kBrake);
    steerLeft = find(driving::kSteerLeft);
    steerRight = find(driving::kSteerRight);
    handbrake = find(driving::kHandbrake);
    horn = find(driving::kHorn);
    boost = find(driving::kBoost);
    lookBack = find(driving::kLookBack);
    changeView = find(driving::kChangeView);
    // A rebuild in the middle of driving brings a new map, which has to be enabled here.
    if (map && driving) map->Enable();
}

engine::InputActionMap* VehicleControlsHub::DrivingMap() {
    Build();
    return map;
}

std::string VehicleControlsHub::OnScreenControlOf(std::string_view actionName) {
    Build();
    const engine::InputAction* action = map ? map->FindAction(actionName) : nullptr;
    // The first keyboard binding wins, so the order of bindings decides the key; for the kit's
    // Throttle that is W.
    if (action)
        for (const engine::InputBinding& b : action->Bindings())
            if (b.control.Kind() == engine::DeviceKind::Keyboard) return b.path;
    engine::Log::Error("vehicle controls: the action \"{}\" has no keyboard binding; its on-screen control "
                       "does nothing",
                       actionName);
    return {};
}

void VehicleControlsHub::SetDriving(bool on) {
    driving = on;
    if (onFootControls) onFootControls->SetActive(!on);
    if (drivingControls) drivingControls->SetActive(on);
    Build();
    // A key already down when the map comes on counts only once pressed again, so nothing
    // held on foot lurches the vehicle.
    if (map) on ? map->Enable() : map->Disable();
    // Sample stops once driving is off, so without this the last throttle and steering would stay
    // in input.
    ResetInputs();
}

void VehicleControlsHub::ShowGetInControl(bool show) {
    if (getInControl) getInControl->SetActive(show);
}

void VehicleControlsHub::ResetInputs() {
    input.Reset();
    if (DrivingCamera* camera = drivingCamera.Get()) camera->SetLookBack(false);
}

bool VehicleControlsHub::Held(engine::InputAction* action) const {
    // A missing action is null here and reads as released, as does a disabled one.
    return action && action->IsEnabled() && action->IsPressed();
}

// Pressed by a key or button; a real pad's trigger is left out, its travel is read as an amount.
bool VehicleControlsHub::HeldFully(engine::InputAction* action) const {
    if (!Held(action)) return false;
    for (const engine::InputBinding& b : action->Bindings())
        for (const engine::ControlId& c : b.held) {
            const bool trigger = c.kind == engine::DeviceKind::Gamepad &&
                                 (c.code == std::uint8_t(engine::GamepadButton::LeftTrigger) ||
                                  c.code == std::uint8_t(engine::GamepadButton::RightTrigger));
            // An on-screen press of a trigger has no pad travel behind it, so it counts as full.
            if (!trigger || c.device == engine::kOnScreenDevice) return true;
        }
    return false;
}

void VehicleControlsHub::FixedUpdate() {
    Sample(engine::Time::FixedDeltaTime());
}

void VehicleControlsHub::Sample(float dt) {
    if (!driving) return;
    const engine::Gamepad* pad = engine::InputSystem::Get().CurrentGamepad();
    float padThrottle = 0, padBrake = 0, padSteer = 0;
    if (pad) {
        padThrottle = std::max(0.0f, PastDeadZone(pad->Axis(engine::GamepadAxis::RightTrigger), padDeadZone));
        padBrake = std::max(0.0f, PastDeadZone(pad->Axis(engine::GamepadAxis::LeftTrigger), padDeadZone));
        padSteer = PastDeadZone(pad->Axis(engine::GamepadAxis::LeftX), padDeadZone);
    }
    input.throttle = std::max(HeldFully(throttle) ? 1.0f : 0.0f, padThrottle);
    input.brake = std::max(HeldFully(brake) ? 1.0f : 0.0f, padBrake);

    // Both keys together cancel to 0 and leave the wheel to the stick or the return.
    const float keys = float(Held(steerRight)) - float(Held(steerLeft));
    float& steer = input.steer;
    if (keys != 0) {
        // Turning the other way first brings the wheel back at the quicker of the two rates.
        const float rate = steer * keys < 0 ? std::max(steerSpeed, steerReturnSpeed) : steerSpeed;
        // At 0.4 to the right with left held, steer * keys is -0.4, so the quicker rate applies
        // until the wheel passes the middle.
        steer = engine::MoveTowards(steer, keys, std::max(rate, 0.0f) * dt);
    } else if (padSteer != 0) {
        steer = padSteer; // the stick is the player's own wheel
    } else {
        steer = engine::MoveTowards(steer, 0, std::max(steerReturnSpeed, 0.0f) * dt);
    }
    steer = std::clamp(steer, -1.0f, 1.0f);

    input.handbrake = Held(handbrake);
    input.horn = Held(horn);
    input.boost = Held(boost);
}

void VehicleControlsHub::Update() {
    if (!driving) return;
    DrivingCamera* camera = drivingCamera.Get();
    if (!camera) return;
    camera->SetLookBack(Held(lookBack));
    // A press is reported for one frame, so it is read here: fixed steps can run several times in
    // a frame or not at all.
    if (changeView && changeView->IsEnabled() && changeView->WasPressedThisFrame()) camera->ChangeView();
}

} // namespace kits
