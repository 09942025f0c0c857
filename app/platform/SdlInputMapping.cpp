/*
 * Translates SDL input events into calls on the desktop mapping, which carries them on as the
 * game's own device events. FeedSdlEvent is the way in: it picks out the event type, converts
 * keys, buttons, axes and positions with the helpers below, and drops what has no counterpart.
 * Devices holds what SDL's events leave to the receiver, namely which opened controller sits in
 * which pad slot and which small id a touching finger has. A pad or finger must be announced by
 * its added or down event before its later events count.
 */
#include "app/platform/SdlInputMapping.h"
#include "engine/core/Engine.h"
#include <SDL2/SDL.h>
#include <algorithm>
#include <vector>

namespace app {

using namespace engine;

// Defined here so that the header needs no SDL types. A pad slot is taken exactly while its
// controller pointer is set, and a finger has one entry from its down event to its up event.
struct SdlInputMapping::Devices {
    struct Pad {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID id = -1;
    };
    std::array<Pad, kMaxGamepads> pads{};
    std::vector<std::pair<SDL_FingerID, int>> fingers;

    // Turns SDL's instance id into the slot number the game sees, or -1 for a controller that was
    // not opened here. The pointer is tested first so that the id left in a free slot cannot
    // match.
    int PadSlot(SDL_JoystickID id) const {
        for (int i = 0; i < kMaxGamepads; ++i)
            if (pads[size_t(i)].controller && pads[size_t(i)].id == id) return i;
        return -1;
    }
    // Small finger ids, lowest free first, as phones number them.
    int FingerId(SDL_FingerID f, bool assign) {
        for (const auto& [sdl, id] : fingers)
            if (sdl == f) return id;
        // A move or lift of a finger whose down event never came gets no id, and the caller drops
        // it.
        if (!assign) return -1;
        // Counts up until no held finger has the number: with 0 and 2 in use, a new finger gets 1.
        int id = 0;
        while (std::any_of(fingers.begin(), fingers.end(), [&](const auto& p) { return p.second == id; }))
            ++id;
        fingers.emplace_back(f, id);
        return id;
    }
    void ForgetFinger(SDL_FingerID f) {
        std::erase_if(fingers, [&](const auto& p) { return p.first == f; });
    }
};

namespace {

// Letters, 1 to 9 and F1 to F12 are mapped by their distance from the first of the run, so Key
// must keep each run unbroken and in SDL's order. SDL_SCANCODE_C, for example, is 2 past A and
// gives Key::A + 2.
Key KeyFromScancode(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return Key(int(Key::A) + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return Key(int(Key::Digit1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return Key(int(Key::F1) + (s - SDL_SCANCODE_F1));
    switch (s) {
    // SDL numbers 0 after 9, so it cannot join the digit run above.
    case SDL_SCANCODE_0:
        return Key::Digit0;
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    case SDL_SCANCODE_RETURN:
        return Key::Enter;
    // Shares Key::Enter with the main Return key, so the game cannot tell the two apart.
    case SDL_SCANCODE_KP_ENTER:
        return Key::Enter;
    case SDL_SCANCODE_ESCAPE:
        return Key::Escape;
    case SDL_SCANCODE_TAB:
        return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
        return Key::Backspace;
    case SDL_SCANCODE_DELETE:
        return Key::Delete;
    case SDL_SCANCODE_INSERT:
        return Key::Insert;
    case SDL_SCANCODE_HOME:
        return Key::Home;
    case SDL_SCANCODE_END:
        return Key::End;
    case SDL_SCANCODE_PAGEUP:
        return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN:
        return Key::PageDown;
    case SDL_SCANCODE_UP:
        return Key::UpArrow;
    case SDL_SCANCODE_DOWN:
        return Key::DownArrow;
    case SDL_SCANCODE_LEFT:
        return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT:
        return Key::RightArrow;
    case SDL_SCANCODE_LSHIFT:
        return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
        return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL:
        return Key::RightCtrl;
    case SDL_SCANCODE_LALT:
        return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
        return Key::RightAlt;
    case SDL_SCANCODE_MINUS:
        return Key::Minus;
    case SDL_SCANCODE_EQUALS:
        return Key::Equals;
    case SDL_SCANCODE_LEFTBRACKET:
        return Key::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET:
        return Key::RightBracket;
    case SDL_SCANCODE_SEMICOLON:
        return Key::Semicolon;
    case SDL_SCANCODE_APOSTROPHE:
        return Key::Quote;
    case SDL_SCANCODE_COMMA:
        return Key::Comma;
    case SDL_SCANCODE_PERIOD:
        return Key::Period;
    case SDL_SCANCODE_SLASH:
        return Key::Slash;
    case SDL_SCANCODE_BACKSLASH:
        return Key::Backslash;
    case SDL_SCANCODE_GRAVE:
        return Key::Backquote;
    default:
        return Key::None;
    }
}

// Face buttons are matched by position, not by letter: SDL's A is the bottom one and becomes
// ButtonSouth. Buttons not listed give nullopt, which makes FeedSdlEvent ignore them.
std::optional<GamepadButton> ButtonFromSdl(Uint8 b) {
    switch (SDL_GameControllerButton(b)) {
    case SDL_CONTROLLER_BUTTON_A:
        return GamepadButton::ButtonSouth;
    case SDL_CONTROLLER_BUTTON_B:
        return GamepadButton::ButtonEast;
    case SDL_CONTROLLER_BUTTON_X:
        return GamepadButton::ButtonWest;
    case SDL_CONTROLLER_BUTTON_Y:
        return GamepadButton::ButtonNorth;
    case SDL_CONTROLLER_BUTTON_BACK:
        return GamepadButton::Select;
    case SDL_CONTROLLER_BUTTON_START:
        return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return GamepadButton::LeftStickPress;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return GamepadButton::RightStickPress;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return GamepadButton::DpadRight;
    default:
        return std::nullopt;
    }
}

std::optional<GamepadAxis> AxisFromSdl(Uint8 a) {
    switch (SDL_GameControllerAxis(a)) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
        return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        return GamepadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        return GamepadAxis::RightTrigger;
    default:
        return std::nullopt;
    }
}

// Window coordinates (top-left origin) to screen pixels (bottom-left origin).
Vector2 ToScreen(Uint32 windowId, int x, int y) {
    Engine& engine = Engine::Get();
    // These sizes stand when the id names no window, which makes both scales 1.
    int w = engine.ScreenWidth(), h = engine.ScreenHeight();
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
    // The window may have fewer units than the screen has pixels, as on high-density displays. The
    // lower bound of 1 keeps a window of zero size from dividing by zero.
    const float sx = float(engine.ScreenWidth()) / float(std::max(w, 1));
    const float sy = float(engine.ScreenHeight()) / float(std::max(h, 1));
    // With a 1280 x 720 window on a 2560 x 1440 screen, the point (100, 20) becomes (200, 1400).
    return {float(x) * sx, float(h - y) * sy};
}

// Relative window motion (y down) to screen pixels (y up).
Vector2 MotionToScreen(Uint32 windowId, int dx, int dy) {
    Engine& engine = Engine::Get();
    int w = engine.ScreenWidth(), h = engine.ScreenHeight();
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
    // A motion has no origin, so only the scale and the sign of y change. At two pixels per window
    // unit, (5, -3) becomes (10, 6).
    return {float(dx) * float(engine.ScreenWidth()) / float(std::max(w, 1)),
            -float(dy) * float(engine.ScreenHeight()) / float(std::max(h, 1))};
}

// SDL gives finger positions as fractions of the window, so the window's size is not needed. On a
// 2560 x 1440 screen, (0.25, 0.25) becomes (640, 1080).
Vector2 FingerToScreen(float x, float y) {
    Engine& engine = Engine::Get();
    return {x * float(engine.ScreenWidth()), (1 - y) * float(engine.ScreenHeight())};
}

} // namespace

Key KeyOfScancode(int sdlScancode) {
    return KeyFromScancode(SDL_Scancode(sdlScancode));
}

SdlInputMapping::SdlInputMapping() : devices(std::make_unique<Devices>()) {}

void SdlInputMapping::SetMouseLocked(bool locked) {
    // Without this check, a repeated unlock would place the pointer at the cursor again.
    if (locked == desktop.MouseLocked()) return;
    desktop.SetMouseLocked(locked);
    if (locked) return;
    // With the cursor outside the program's windows there is no position to report, and the
    // pointer stays put until the next motion event.
    SDL_Window* window = SDL_GetMouseFocus();
    if (!window) return;
    int x = 0, y = 0;
    // The position is relative to the window with mouse focus, so that same window's id must go
    // into the conversion.
    SDL_GetMouseState(&x, &y);
    desktop.MouseMoved(ToScreen(SDL_GetWindowID(window), x, y));
}

// Devices holds plain SDL pointers, so freeing it would not close the controllers. The destructor
// also has to be defined here, where Devices is a complete type for the unique_ptr.
SdlInputMapping::~SdlInputMapping() {
    for (auto& p : devices->pads)
        if (p.controller) SDL_GameControllerClose(p.controller);
}

void SdlInputMapping::FeedSdlEvent(const void* sdlEvent) {
    if (!sdlEvent) return;
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    Devices& d = *devices;
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // The system's auto-repeat is dropped, so a held key counts as one press.
        if (e.key.repeat) return;
        desktop.KeyChanged(KeyFromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
        return;
    case SDL_MOUSEMOTION:
        // SDL also reports touches as a mouse; those come through as fingers already.
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        // A held mouse sits still on screen; only its motion means anything.
        if (desktop.MouseLocked())
            desktop.MouseMovedBy(MotionToScreen(e.motion.windowID, e.motion.xrel, e.motion.yrel));
        else
            desktop.MouseMoved(ToScreen(e.motion.windowID, e.motion.x, e.motion.y));
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Skipped for the same reason as touch motion above: one tap would otherwise arrive as
        // both a click and a finger.
        if (e.button.which == SDL_TOUCH_MOUSEID) return;
        // MouseButton::Count stands for "no such button" here, so extra side buttons are dropped.
        const auto b = e.button.button == SDL_BUTTON_LEFT     ? MouseButton::Left
                       : e.button.button == SDL_BUTTON_RIGHT  ? MouseButton::Right
                       : e.button.button == SDL_BUTTON_MIDDLE ? MouseButton::Middle
                                                              : MouseButton::Count;
        if (b == MouseButton::Count) return;
        // The position goes first so that the press or release happens where the event says, even
        // if no motion event came before it.
        desktop.MouseMoved(ToScreen(e.button.windowID, e.button.x, e.button.y));
        desktop.MouseButtonChanged(b, e.type == SDL_MOUSEBUTTONDOWN);
        return;
    }
    case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
        desktop.MouseWheel({float(e.wheel.x), float(e.wheel.y)});
        return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // The reverse of the check for mouse events: these are touches SDL makes up from the
        // mouse, which has already been reported as a mouse.
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
        const Vector2 p = FingerToScreen(e.tfinger.x, e.tfinger.y);
        // Only a down event may hand out an id; moves and lifts must find the one given then.
        const int id = d.FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0) return;
        if (e.type == SDL_FINGERDOWN)
            desktop.FingerDown(id, p);
        else if (e.type == SDL_FINGERMOTION)
            desktop.FingerMoved(id, p);
        else {
            desktop.FingerUp(id, p);
            // Frees the small id for the next finger. Without this the list would grow, and ids
            // would climb with each touch.
            d.ForgetFinger(e.tfinger.fingerId);
        }
        return;
    }
    case SDL_CONTROLLERDEVICEADDED: {
        // A slot is looked for before the controller is opened, so nothing is opened that could
        // not be kept.
        auto free = std::find_if(d.pads.begin(), d.pads.end(), [](const auto& p) { return !p.controller; });
        if (free == d.pads.end()) {
            Log::Warning("gamepad: {} are connected already; another one is ignored", kMaxGamepads);
            return;
        }
        // In an added event "which" is a device index, fit only for opening. The removed, button
        // and axis events carry the instance id instead, which is why that id is fetched and
        // stored below.
        SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
        if (!c) {
            Log::Warning("gamepad: cannot open controller {}: {}", e.cdevice.which, SDL_GetError());
            return;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        // The controller already has a slot. SDL counts the opens of one controller, so this close
        // undoes only the open just made and the stored pointer stays good.
        if (d.PadSlot(id) >= 0) {
            SDL_GameControllerClose(c);
            return;
        }
        *free = {c, id};
        // The slot's index is the pad number the game sees, and it stays the same until the pad is
        // removed.
        desktop.PadConnected(int(free - d.pads.begin()), true);
        return;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        const int slot = d.PadSlot(e.cdevice.which);
        if (slot < 0) return;
        SDL_GameControllerClose(d.pads[size_t(slot)].controller);
        // Marks the slot as free, so the next controller added can take it and its number.
        d.pads[size_t(slot)] = {};
        desktop.PadConnected(slot, false);
        return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const int slot = d.PadSlot(e.cbutton.which);
        const auto b = ButtonFromSdl(e.cbutton.button);
        // Events from a pad that got no slot, or for a button without a counterpart, end here.
        if (slot >= 0 && b) desktop.PadButtonChanged(slot, *b, e.type == SDL_CONTROLLERBUTTONDOWN);
        return;
    }
    case SDL_CONTROLLERAXISMOTION: {
        const int slot = d.PadSlot(e.caxis.which);
        const auto a = AxisFromSdl(e.caxis.axis);
        if (slot < 0 || !a) return;
        // SDL's values run from -32768 to 32767, so a full negative push would give slightly less
        // than -1 without the bound. Triggers start at 0 and so give 0 to 1.
        float v = std::max(-1.0f, float(e.caxis.value) / 32767.0f);
        // SDL's sticks point down for positive y; ours point up.
        if (*a == GamepadAxis::LeftY || *a == GamepadAxis::RightY) v = -v;
        desktop.PadAxisMoved(slot, *a, v);
        return;
    }
    case SDL_WINDOWEVENT:
        // Key and button releases go to another window once focus is gone, so everything held is
        // let go now or it would stay pressed.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) desktop.ReleaseAll();
        return;
    default:
        return;
    }
}

} // namespace app
