#pragma once
// Pressed state of a device's buttons, with the frames of the last press and release so a
// press and release inside one frame both still show.
#include "engine/input/Controls.h"
#include <array>
#include <cstdint>
#include <vector>

namespace engine {

struct ControlChange {
    ControlId control;
    bool pressed = false;
};

template <size_t N> class ButtonStates {
public:
    ButtonStates() {
        pressFrame.fill(kNever);
        releaseFrame.fill(kNever);
    }
    // Returns whether the state changed.
    bool Set(size_t code, bool down, std::uint64_t frame) {
        if (code >= N || pressed[code] == down) return false;
        pressed[code] = down;
        (down ? pressFrame : releaseFrame)[code] = frame;
        return true;
    }
    bool IsPressed(size_t code) const { return code < N && pressed[code]; }
    bool PressedIn(size_t code, std::uint64_t frame) const { return code < N && pressFrame[code] == frame; }
    bool ReleasedIn(size_t code, std::uint64_t frame) const {
        return code < N && releaseFrame[code] == frame;
    }
    // Lets go of everything (a lost device); each release goes to `out`.
    void ReleaseAll(ControlId base, std::uint64_t frame, std::vector<ControlChange>& out) {
        for (size_t i = 0; i < N; ++i)
            if (Set(i, false, frame)) {
                base.code = std::uint8_t(i);
                out.push_back({base, false});
            }
    }

private:
    static constexpr std::uint64_t kNever = ~std::uint64_t(0);
    std::array<bool, N> pressed{};
    std::array<std::uint64_t, N> pressFrame{};
    std::array<std::uint64_t, N> releaseFrame{};
};

} // namespace engine
