/*
 * Lays text out into a reused quad list and passes the quads straight to the batcher. Draw and
 * Measure share that list, and each clears it first, so its contents do not last beyond a call.
 */
#include "app/gl/TextRenderer.h"
#include "engine/core/Log.h"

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

// Styled faces load on first request. The tried flag is set before loading, so a missing font is
// looked for and logged once, and later requests get the regular face.
FontFace& TextRenderer::Face(bool bold, bool italic) {
    if (!bold && !italic) return font;
    Styled& s = styled[bold && italic ? 2 : bold ? 0 : 1];
    if (!s.tried) {
        s.tried = true;
        std::string error;
        if (!s.face.Load(kStyledFontPaths[bold && italic ? 2 : bold ? 0 : 1], error))
            engine::Log::Warning("text: {}; using the regular face", error);
    }
    return s.face.Loaded() ? s.face : font;
}

void TextRenderer::EndFrame() {
    font.Trim();
    for (Styled& s : styled)
        s.face.Trim();
}

// Runs the same layout as Draw, so the sizes agree, but hands nothing to the batcher.
TextMetrics TextRenderer::Measure(std::span<const TextSpan> spans, const TextBox& box) {
    quads.clear();
    return LayoutText(font, spans, box, quads);
}

} // namespace app::gl
