/*
 * Passes mouse and touch events to the current UI event system as pointer moves, presses and
 * releases. A finger holds a slot from down to up, and the slot's index is its pointer id.
 * SetSizes has to follow the frame and window sizes, because Handle scales positions by them.
 */
#include "app/window/PointerFeed.h"
#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include <SDL2/SDL.h>
#include <algorithm>

namespace app {

void PointerFeed::SetSizes(int frameWidth, int frameHeight, int windowWidth, int windowHeight) {
    // At least 1, since a minimised window may report zero and the window sizes are used as
    // divisors.
    fw = float(std::max(1, frameWidth));
    fh = float(std::max(1, frameHeight));
    ww = float(std::max(1, windowWidth));
    wh = float(std::max(1, windowHeight));
}

// Finds the finger's slot, or takes the lowest free one when create is set; -1 tells the caller to
// drop the event.
int PointerFeed::FingerSlot(std::int64_t finger, bool create) {
    for (size_t i = 0; i < fingers.size(); ++i)
        if (used[i] && fingers[i] == finger) return int(i);
    if (!create) return -1;
    for (size_t i = 0; i < fingers.size(); ++i)
        if (!used[i]) {
            used[i] = true;
            fingers[i] = finger;
            return int(i);
        }
    return -1; // more fingers than a phone tracks: ignored
}

void PointerFeed::Handle(const SDL_Event& e) {
    engine::EventSystem& events = engine::EventSystem::Current();
    // With a 2560 x 1440 frame in a 1280 x 720 window, (100, 20) becomes (200, 1400).
    auto mouse = [&](int x, int y) { return engine::Vector2(float(x) * fw / ww, fh - float(y) * fh / wh); };
    switch (e.type) {
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return; // the finger events carry touches
        events.PointerMove(engine::EventSystem::kMousePointer, mouse(e.motion.x, e.motion.y));
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
        const engine::Vector2 p = mouse(e.button.x, e.button.y);
        // Remembered so that CancelAll knows whether a mouse press is still open.
        mouseDown = e.type == SDL_MOUSEBUTTONDOWN;
        if (mouseDown)
            events.PointerDown(engine::EventSystem::kMousePointer, p);
        else
            events.PointerUp(engine::EventSystem::kMousePointer, p);
        return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const int slot = FingerSlot(std::int64_t(e.tfinger.fingerId), e.type == SDL_FINGERDOWN);
        if (slot < 0) return;
        const engine::Vector2 p(e.tfinger.x * fw, fh - e.tfinger.y * fh);
        if (e.type == SDL_FINGERDOWN) {
            events.PointerDown(slot, p);
        } else if (e.type == SDL_FINGERMOTION) {
            events.PointerMove(slot, p);
        } else {
            events.PointerUp(slot, p);
            // Released only after PointerUp has used the slot as its id; the next finger down may
            // then take it.
            used[size_t(slot)] = false;
        }
        return;
    }
    default:
        return;
    }
}

void PointerFeed::CancelAll() {
    engine::EventSystem& events = engine::EventSystem::Current();
    // Slots are freed as well, so a late move or lift of a cancelled finger finds none and is
    // ignored.
    for (size_t i = 0; i < used.size(); ++i)
        if (used[i]) {
            events.PointerCancel(int(i));
            used[i] = false;
        }
    if (mouseDown) events.PointerCancel(engine::EventSystem::kMousePointer);
    mouseDown = false;
}

} // namespace app
