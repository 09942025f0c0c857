#pragma once
// What the window client needs to know of one platform event, without the platform's types:
// the window's own changes, and enough of keys and the mouse for the debug keys and the fly
// camera. Everything else is input for the game, which the event source forwards on request.
#include "engine/core/Math.h"
#include "engine/input/Controls.h"

namespace app {

struct WindowEvent {
    enum class Kind {
        Quit,
        Resized,
        FocusLost,
        FocusGained,
        Minimised,
        Restored,
        Exposed,
        OtherWindowChange,
        Key,         // key, down, repeat
        MouseMotion, // motion: relative, in window points
        MouseButton,
        MouseWheel,
        Other, // touches, pads: input for the game only
    };
    Kind kind = Kind::Other;
    engine::Key key = engine::Key::None;
    bool down = false;
    bool repeat = false;
    engine::Vector2 motion{0, 0};
};

} // namespace app
