#pragma once
// The game-controller subsystem of a window session. Started with the events, so pads plugged
// in already are announced to the input mapping; stopped after the mapping has let go of them.
// Its rumble motors are every pad that is open.
#include <memory>

namespace engine {
class RumbleMotors;
}

namespace app {

class SdlGamepads {
public:
    // Without the subsystem (no joystick support, a sandbox) the game goes on without pads.
    SdlGamepads();
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    bool Available() const { return available; }
    // Null when the subsystem is not running.
    std::unique_ptr<engine::RumbleMotors> Motors() const;

private:
    bool available = false;
};

} // namespace app
