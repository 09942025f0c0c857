/*
 * Turns SDL events into the client's WindowEvent and passes the originals on to the game's input.
 * Poll or Wait stores the raw event in the shared state and returns its description; ForwardToGame
 * then feeds that stored event to the mapping, so it belongs between one fetch and the next.
 */
#include "app/platform/SdlEvents.h"
#include "app/platform/SdlGamepads.h"
#include "app/platform/SdlInputMapping.h"
#include "engine/input/RumbleSystem.h"
#include <SDL2/SDL.h>

namespace app {

struct SdlEvents::State {
    SdlGamepads gamepads;    // outlives the mapping, which closes the pads it opened
    SdlInputMapping mapping; // keys, mouse, touch and pads as the game's device events
    // Kept whole, because WindowEvent carries only part of what the mapping is fed.
    SDL_Event last{};
};

namespace {

WindowEvent::Kind WindowChange(Uint8 event) {
    using Kind = WindowEvent::Kind;
    switch (event) {
    // SDL sends this for size changes made by the program as well as by the user.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        return Kind::Resized;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        return Kind::FocusLost;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        return Kind::FocusGained;
    case SDL_WINDOWEVENT_MINIMIZED:
        return Kind::Minimised;
    case SDL_WINDOWEVENT_RESTORED:
        return Kind::Restored;
    case SDL_WINDOWEVENT_EXPOSED:
        return Kind::Exposed;
    default:
        return Kind::OtherWindowChange;
    }
}

// Types not listed, such as touches and pads, keep the default kind but can still be forwarded.
WindowEvent Describe(const SDL_Event& e) {
    using Kind = WindowEvent::Kind;
    WindowEvent out;
    switch (e.type) {
    case SDL_QUIT:
        out.kind = Kind::Quit;
        break;
    case SDL_WINDOWEVENT:
        out.kind = WindowChange(e.window.event);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        out.kind = Kind::Key;
        out.key = KeyOfScancode(e.key.keysym.scancode);
        out.down = e.type == SDL_KEYDOWN;
        // SDL repeats key-down events while a key is held; this tells them from the first press.
        out.repeat = e.key.repeat != 0;
        break;
    case SDL_MOUSEMOTION:
        out.kind = Kind::MouseMotion;
        out.motion = {float(e.motion.xrel), float(e.motion.yrel)};
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        out.kind = Kind::MouseButton;
        out.down = e.type == SDL_MOUSEBUTTONDOWN;
        break;
    case SDL_MOUSEWHEEL:
        out.kind = Kind::MouseWheel;
        break;
    default:
        break;
    }
    return out;
}

} // namespace

SdlEvents::SdlEvents() : state(std::make_unique<State>()) {}
// Defined here because the unique_ptr needs the complete State to delete it.
SdlEvents::~SdlEvents() = default;

// When nothing is waiting, `out` is left unchanged.
bool SdlEvents::Poll(WindowEvent& out) {
    if (!SDL_PollEvent(&state->last)) return false;
    out = Describe(state->last);
    return true;
}

bool SdlEvents::Wait(WindowEvent& out) {
    if (!SDL_WaitEvent(&state->last)) return false;
    out = Describe(state->last);
    return true;
}

void SdlEvents::ForwardToGame() {
    state->mapping.FeedSdlEvent(&state->last);
}

engine::DesktopInputMapping& SdlEvents::Desktop() {
    return state->mapping.Desktop();
}

void SdlEvents::SetMouseLocked(bool locked) {
    state->mapping.SetMouseLocked(locked);
}

std::unique_ptr<engine::RumbleMotors> SdlEvents::Motors() const {
    return state->gamepads.Motors();
}

} // namespace app
