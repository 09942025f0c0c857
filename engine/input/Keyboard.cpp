/*
 * Keeps separate states for real and on-screen keys and merges them on reading, so letting go of
 * one does not hide that the other is held.
 */
#include "engine/input/Keyboard.h"
#include "engine/core/Time.h"

namespace engine {

bool Keyboard::IsPressed(Key k) const {
    return real.IsPressed(size_t(k)) || onScreen.IsPressed(size_t(k));
}

bool Keyboard::WasPressedThisFrame(Key k) const {
    const auto f = Time::FrameCount();
    return real.PressedIn(size_t(k), f) || onScreen.PressedIn(size_t(k), f);
}

bool Keyboard::WasReleasedThisFrame(Key k) const {
    const auto f = Time::FrameCount();
    return real.ReleasedIn(size_t(k), f) || onScreen.ReleasedIn(size_t(k), f);
}

bool Keyboard::Set(Key k, int device, bool down, std::vector<ControlChange>& out) {
    if (k == Key::None || k >= Key::Count) return false;
    States& s = device == kOnScreenDevice ? onScreen : real;
    // A repeated down or up changes nothing and reports nothing, so maps see one change per real
    // transition.
    if (!s.Set(size_t(k), down, Time::FrameCount())) return false;
    // Every device other than the on-screen one is reported as device 0.
    out.push_back({ControlId::Of(k, device == kOnScreenDevice ? kOnScreenDevice : 0), down});
    return true;
}

} // namespace engine
