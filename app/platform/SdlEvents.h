#pragma once
// The event source of a window session. It polls SDL, tells the client what each event is in
// the platform's neutral terms, and forwards the game's input (keys, mouse, touches, pads)
// through the SDL input mapping on request. It starts the game-controller subsystem, so pads
// plugged in already are announced, and its rumble motors are the pads the mapping has open.
#include "app/platform/WindowEvent.h"
#include <memory>

namespace engine {
class DesktopInputMapping;
class RumbleMotors;
} // namespace engine

namespace app {

class SdlEvents {
public:
    SdlEvents();
    ~SdlEvents();
    SdlEvents(const SdlEvents&) = delete;
    SdlEvents& operator=(const SdlEvents&) = delete;

    // The next waiting event; false when none is.
    bool Poll(WindowEvent& out);
    // Blocks until an event comes; false when waiting failed.
    bool Wait(WindowEvent& out);
    // Hands the event last returned to the game's input mapping.
    void ForwardToGame();

    engine::DesktopInputMapping& Desktop();
    // Whether the game's mouse is held for looking (relative motion) or points (free).
    void SetMouseLocked(bool locked);
    // Null when the game-controller subsystem is not running.
    std::unique_ptr<engine::RumbleMotors> Motors() const;

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace app
