#pragma once
// The round pictures the HUD's controls are drawn with, white so an image's colour tints them.
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace content {

struct HudShapes {
    engine::Ref<engine::Sprite> disc; // a filled circle with a soft rim
    engine::Ref<engine::Sprite> ring; // a circle's outline

    static HudShapes Make();
};

} // namespace content
