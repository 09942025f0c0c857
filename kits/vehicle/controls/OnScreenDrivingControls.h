#pragma once
// The touch controls of driving, laid out as phone driving games do: steering buttons
// bottom-left where the thumb rests on the movement stick on foot, the gas pedal bottom-right
// with the brake beside it, the handbrake above the brake, and small buttons for the view and
// looking back. Each presses the first keyboard control of its driving action (through the
// engine's on-screen buttons), so a finger does exactly what the key does. Each darkens while
// held.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include <string>

namespace engine {
class GameObject;
class RectTransform;
class Sprite;
} // namespace engine

namespace kits {

class VehicleControlsHub;

struct OnScreenDrivingStyle {
    engine::Ref<engine::Sprite> round; // discs for the small buttons; plain squares when null
    engine::Color gas{0.2f, 0.75f, 0.3f, 0.8f};
    engine::Color brake{0.85f, 0.2f, 0.15f, 0.8f};
    engine::Color steer{0.1f, 0.1f, 0.12f, 0.55f};
    engine::Color handbrake{0.95f, 0.6f, 0.1f, 0.8f};
    engine::Color small{0.3f, 0.3f, 0.36f, 0.75f};
    // A button that gets out of the vehicle, pressing this control (the game's interact
    // action); none when empty.
    std::string exitControl;
};

struct OnScreenDrivingControls {
    engine::Ref<engine::GameObject> root; // the driving controls object, built inactive
    engine::Ref<engine::GameObject> gas, brake, steerLeft, steerRight, handbrake, changeView, lookBack, exit;
};

// Builds the controls under `parent` (a stretched child "DrivingControls" of a canvas).
OnScreenDrivingControls BuildOnScreenDrivingControls(engine::RectTransform& parent, VehicleControlsHub& hub,
                                                     const OnScreenDrivingStyle& style = {});

} // namespace kits
