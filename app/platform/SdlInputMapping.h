#pragma once
// Turns the window's SDL events into device events through the desktop mapping. The event
// source owns one and hands it the game's events; it opens and closes game controllers as they
// come and go. SDL needs its game-controller subsystem started for gamepads.
#include "engine/input/DesktopInputMapping.h"
#include <memory>

namespace app {

class SdlInputMapping {
public:
    SdlInputMapping();
    ~SdlInputMapping();
    SdlInputMapping(const SdlInputMapping&) = delete;
    SdlInputMapping& operator=(const SdlInputMapping&) = delete;

    // `sdlEvent` points at an SDL_Event; events that are no input are ignored.
    void FeedSdlEvent(const void* sdlEvent);
    engine::DesktopInputMapping& Desktop() { return desktop; }
    // The game holds the mouse (the window reports relative motion) or lets it point. Freed,
    // the pointer is placed where the platform's cursor is.
    void SetMouseLocked(bool locked);

private:
    struct Devices;
    engine::DesktopInputMapping desktop;
    std::unique_ptr<Devices> devices;
};

// The game's key for an SDL scancode (a key's place on the keyboard, whatever its layout);
// Key::None for keys the game has no name for.
engine::Key KeyOfScancode(int sdlScancode);

} // namespace app
