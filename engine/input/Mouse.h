#pragma once
// The mouse: position in screen pixels from the bottom-left corner, this frame's motion and
// scroll, and its buttons.
#include "engine/core/Math.h"
#include "engine/input/ButtonStates.h"

namespace engine {

class Mouse {
public:
    Vector2 Position() const { return position; }
    Vector2 Delta() const { return delta; }
    Vector2 Scroll() const { return scroll; }
    bool IsPressed(MouseButton b) const { return buttons.IsPressed(size_t(b)); }
    bool WasPressedThisFrame(MouseButton b) const;
    bool WasReleasedThisFrame(MouseButton b) const;

    void BeginFrame() { delta = scroll = {0, 0}; }
    void MoveTo(Vector2 p);
    void AddScroll(Vector2 s) { scroll += s; }
    bool SetButton(MouseButton b, bool down, std::vector<ControlChange>& out);

private:
    Vector2 position{0, 0}, delta{0, 0}, scroll{0, 0};
    bool moved = false;
    ButtonStates<size_t(MouseButton::Count)> buttons;
};

} // namespace engine
