#pragma once
// The hero's moves in and out of vehicles on the character controller's base layer: stepping
// into a car and sitting at the wheel, swinging onto a bike and riding it, getting out again
// (the trigger "GetOutVehicle"), and the hard landing of a driver thrown from a blown-up
// vehicle. Their events seat the hero, swing the door and hand control over.
namespace engine {
class AnimatorController;
}

namespace content {

void AddDrivingStates(engine::AnimatorController& controller);

// Moments of the events, as phases of their states.
namespace drivemoments {
inline constexpr float kCarDoorOpen = 0.05f, kCarGetIn = 0.3f, kCarDoorShut = 0.8f, kCarSwitch = 0.9f;
inline constexpr float kCarOutDoorOpen = 0.05f, kCarGetOut = 0.25f, kCarOutDoorShut = 0.75f,
                       kCarOutSwitch = 0.92f;
inline constexpr float kBikeGetIn = 0.2f, kBikeSwitch = 0.85f;
inline constexpr float kBikeGetOut = 0.15f, kBikeOutSwitch = 0.9f;
} // namespace drivemoments

} // namespace content
