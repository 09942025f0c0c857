#include "app/gl/TextRenderer.h"

namespace app::gl {

TextMetrics TextRenderer::Draw(UiBatcher& batcher, std::span<const TextSpan> spans, const TextBox& box) {
    quads.clear();
    const TextMetrics m = LayoutText(font, spans, box, quads);
    for (const TextQuad& q : quads)
        batcher.Quad(q.rect, q.uv, q.color, q.page ? batcher.GlyphTexture(*q.page) : q.iconTexture);
    return m;
}

TextMetrics TextRenderer::Draw(UiBatcher& batcher, std::string_view text, float size,
                               const engine::Color& color, const TextBox& box) {
    const TextSpan span{text, size, color};
    return Draw(batcher, std::span<const TextSpan>(&span, 1), box);
}

TextMetrics TextRenderer::Measure(std::span<const TextSpan> spans, const TextBox& box) {
    quads.clear();
    return LayoutText(font, spans, box, quads);
}

} // namespace app::gl
