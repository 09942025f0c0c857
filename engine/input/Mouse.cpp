/*
 * Gathers pointer motion between BeginFrame calls and reports button transitions, stamping them
 * with the frame count that the queries compare against.
 */
#include "engine/input/Mouse.h"
#include "engine/core/Time.h"

namespace engine {

bool Mouse::WasPressedThisFrame(MouseButton b) const {
    return buttons.PressedIn(size_t(b), Time::FrameCount());
}

bool Mouse::WasReleasedThisFrame(MouseButton b) const {
    return buttons.ReleasedIn(size_t(b), Time::FrameCount());
}

void Mouse::MoveTo(Vector2 p) {
    // The first report only places the pointer; it is no motion.
    if (moved) delta += p - position;
    moved = true;
    position = p;
}

bool Mouse::SetButton(MouseButton b, bool down, std::vector<ControlChange>& out) {
    if (b >= MouseButton::Count) return false;
    if (!buttons.Set(size_t(b), down, Time::FrameCount())) return false;
    out.push_back({ControlId::Of(b), down});
    return true;
}

} // namespace engine
