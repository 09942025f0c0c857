#pragma once
// Turns the window's SDL events into device events through the desktop mapping. The window
// client owns one and hands it every event it polls; it opens and closes game controllers as
// they come and go. SDL needs its game-controller subsystem started for gamepads.
#include "engine/input/DesktopInputMapping.h"
#include <memory>

namespace engine {

class SdlInputMapping {
public:
    SdlInputMapping();
    ~SdlInputMapping();
    SdlInputMapping(const SdlInputMapping&) = delete;
    SdlInputMapping& operator=(const SdlInputMapping&) = delete;

    // `sdlEvent` points at an SDL_Event; events that are no input are ignored.
    void FeedSdlEvent(const void* sdlEvent);
    DesktopInputMapping& Desktop() { return desktop; }

private:
    struct Devices;
    DesktopInputMapping desktop;
    std::unique_ptr<Devices> devices;
};

} // namespace engine
