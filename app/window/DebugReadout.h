#pragma once
// The F3 readout in the top-left corner: frame times and what the renderer did.
#include "app/window/FrameStats.h"

namespace app {
namespace gl {
class FrameRenderer;
}

struct RenderCounts {
    int drawCalls = 0;
    int objects = 0; // drawn after culling
    int culled = 0;
};

void DrawDebugReadout(gl::FrameRenderer& renderer, const FrameStats& stats, const RenderCounts& counts,
                      bool flying);

} // namespace app
