/*
 * Formats the frame statistics and render counts as one block of text and draws it over a dark
 * backdrop.
 */
#include "app/window/DebugReadout.h"
#include "app/gl/FrameRenderer.h"
#include <fmt/format.h>

namespace app {

void DrawDebugReadout(gl::FrameRenderer& renderer, const FrameStats& stats, const RenderCounts& counts,
                      bool flying) {
    const double avg = stats.Average();
    // The rate comes from the average time, so 20 ms gives 50 fps; with no samples yet it shows 0.
    const std::string text = fmt::format(
        "{:.1f} ms  {:.0f} fps\nmedian {:.1f} ms  p95 {:.1f} ms  max {:.1f} ms\n"
        "{} draw calls  {} objects  {} culled{}",
        avg, avg > 0 ? 1000.0 / avg : 0.0, stats.Median(), stats.Percentile(95), stats.Max(),
        counts.drawCalls, counts.objects, counts.culled, flying ? "\nfly camera (F4 to leave)" : "");
    const float size = 14;
    gl::TextBox box{{10, 10, 0, 0}};
    box.wrap = false;
    const gl::TextSpan span{text, size, engine::Color{1, 1, 1, 1}};
    const gl::TextMetrics m = renderer.Text().Measure(std::span<const gl::TextSpan>(&span, 1), box);
    // Drawn before the text so that it lies behind it. Starting at 4 with 12 added to the size
    // leaves 6 on each side of text placed at 10.
    renderer.Hud().Rect({4, 4, m.width + 12, m.height + 12}, {0, 0, 0, 0.6f});
    renderer.Text().Draw(renderer.Hud(), std::span<const gl::TextSpan>(&span, 1), box);
}

} // namespace app
