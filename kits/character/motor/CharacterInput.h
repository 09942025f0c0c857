#pragma once
// What a character is asked to do this frame. The player's controls, the AI controller and a
// replay all write this one record; the kit reads nothing else for movement and actions. A press
// stays set until the part that acts on it takes it (the controller the jump, the fighting input
// the strike, throw and reload), so a writer that runs after it in a frame loses nothing.
#include "engine/core/Math.h"

namespace kits {

struct CharacterInput {
    engine::Vector2 move{0, 0}; // x right, y forward, each in [-1, 1]; relative to the camera
    engine::Vector2 look{0, 0}; // camera orbit speed: x yaw, y pitch (axis units per frame)
    bool jump = false;          // pressed this frame
    bool fire = false;          // held
    bool aim = false;           // held
    bool melee = false;         // pressed this frame
    bool throwItem = false;     // pressed this frame
    bool interact = false;      // pressed this frame
    bool reload = false;        // pressed this frame

    // Clears the one-frame presses, keeping held values.
    void ClearPresses() { jump = melee = throwItem = interact = reload = false; }
};

} // namespace kits
