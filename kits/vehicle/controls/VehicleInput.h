#pragma once
// What a driver asks of a vehicle this frame. The player's controls, the AI driver and a replay
// all write this one record, so every driver goes through the same path.
namespace kits {

struct VehicleInput {
    float throttle = 0; // 0..1
    float brake = 0;    // 0..1; held at a standstill it reverses
    float steer = 0;    // -1 full left .. 1 full right
    bool handbrake = false;
    bool horn = false;
    bool boost = false;

    void Reset() { *this = VehicleInput{}; }
};

} // namespace kits
