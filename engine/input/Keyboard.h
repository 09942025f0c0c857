#pragma once
// The keyboard: the real one and the on-screen one that HUD buttons press. Reads answer for
// either, so a HUD button standing for a key reads as that key.
#include "engine/input/ButtonStates.h"

namespace engine {

class Keyboard {
public:
    bool IsPressed(Key k) const;
    bool WasPressedThisFrame(Key k) const;
    bool WasReleasedThisFrame(Key k) const;
    bool IsPressedOn(Key k, int device) const { return State(device).IsPressed(size_t(k)); }

    // Returns whether the key changed; the change goes to `out`.
    bool Set(Key k, int device, bool down, std::vector<ControlChange>& out);

private:
    using States = ButtonStates<size_t(Key::Count)>;
    const States& State(int device) const { return device == kOnScreenDevice ? onScreen : real; }
    States real, onScreen;
};

} // namespace engine
