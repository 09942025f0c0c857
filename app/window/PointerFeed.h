#pragma once
// Turns the window's mouse and touch events into UI pointer events: positions scaled from
// window coordinates to the frame's pixels with the origin at the bottom-left, and each finger
// given a small pointer id for as long as it touches.
#include <array>
#include <cstdint>

union SDL_Event;

namespace app {

class PointerFeed {
public:
    // Frame size in pixels and window size in window coordinates.
    void SetSizes(int frameWidth, int frameHeight, int windowWidth, int windowHeight);
    // Feeds the engine's event system; other events are ignored.
    void Handle(const SDL_Event& e);
    // Ends every press, as when the window loses focus mid-touch.
    void CancelAll();

private:
    int FingerSlot(std::int64_t finger, bool create);
    float fw = 1, fh = 1, ww = 1, wh = 1;
    std::array<std::int64_t, 10> fingers{};
    std::array<bool, 10> used{};
    bool mouseDown = false;
};

} // namespace app
