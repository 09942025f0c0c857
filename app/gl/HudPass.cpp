/*
 * Translates the engine's UI draw list into batcher triangles and laid-out text, command by
 * command, so later commands land on top in list order. Draw sends image commands straight to the
 * batcher and hands text commands to DrawLabel, which turns styled runs into spans. Both turn the
 * UI's upward y into the batcher's downward y, and both reuse member scratch vectors that are
 * cleared before each use.
 */
#include "app/gl/HudPass.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace app::gl {

namespace {

void Alignment(engine::TextAnchor a, TextBox& box) {
    // Relies on the anchors being numbered row by row from the top left: 5 gives column 2, right,
    // and row 1, middle.
    const int i = int(a);
    box.alignX = i % 3 == 0 ? AlignX::Left : i % 3 == 1 ? AlignX::Center : AlignX::Right;
    box.alignY = i / 3 == 0 ? AlignY::Top : i / 3 == 1 ? AlignY::Middle : AlignY::Bottom;
}

} // namespace

void HudPass::Draw(const engine::UIDrawList& list, UiBatcher& batcher, TextRenderer& text,
                   TextureCache& textures, int screenHeight) {
    const float h = float(screenHeight);
    for (const engine::UIDrawCommand& cmd : list.commands) {
        if (cmd.text) {
            DrawLabel(cmd, batcher, text, textures, screenHeight);
            continue;
        }
        if (cmd.vertexCount == 0) continue;
        vertices.clear();
        for (size_t i = cmd.firstVertex; i < cmd.firstVertex + cmd.vertexCount; ++i) {
            const engine::UIVertex& v = list.vertices[i];
            vertices.push_back(
                {v.position.x, h - v.position.y, v.uv.x, v.uv.y, v.color.r, v.color.g, v.color.b, v.color.a});
        }
        // The white texture leaves the vertex colours unchanged, so plain boxes take the same path
        // as sprites.
        const unsigned tex = cmd.texture ? textures.Get(cmd.texture) : batcher.WhiteTexture();
        batcher.Triangles(vertices.data(), vertices.size(), tex);
    }
}

void HudPass::DrawLabel(const engine::UIDrawCommand& cmd, UiBatcher& batcher, TextRenderer& text,
                        TextureCache& textures, int screenHeight) {
    const engine::Text& label = *cmd.text;
    const float groupAlpha = engine::CanvasGroup::AlphaFor(label.GetGameObject());
    if (groupAlpha <= 0) return;
    // A label squeezed to nothing (a window scaled away) has no room to draw in.
    if (cmd.screenRect.width < 1 || cmd.screenRect.height < 1) return;
    spans.clear();
    for (const engine::TextRun& run : label.Runs()) {
        TextSpan s;
        s.size = run.size * cmd.scale;
        s.color = run.color;
        s.color.a *= groupAlpha;
        if (run.kind == engine::TextRun::Kind::Sprite) {
            engine::Sprite* sprite = label.SpriteFor(run);
            if (!sprite) continue;
            s.icon = true;
            s.iconTexture = textures.Get(sprite->texture.Get());
            // An icon without a usable texture still gets a white quad.
            if (!s.iconTexture) s.iconTexture = batcher.WhiteTexture();
            // Sprite coordinates start at the bottom; the batcher's quads at the top.
            const engine::Rect& uv = sprite->uvRect;
            // The negative height flips the sprite: y 0.25 with height 0.5 starts at 0.75 and runs
            // back to 0.25.
            s.iconUv = {uv.x, uv.y + uv.height, uv.width, -uv.height};
            // Icons keep their own colours and take only the fading from the label and its groups.
            s.color = {1, 1, 1, groupAlpha * label.color.a};
        } else {
            s.text = run.text;
            if (run.bold || run.italic) s.face = &text.Face(run.bold, run.italic);
        }
        spans.push_back(s);
    }
    if (spans.empty()) return;
    const engine::Rect& r = cmd.screenRect;
    // The box's top is the rectangle's upper edge measured from the top: on a 720 pixel screen, y
    // 100 with height 40 gives 580.
    TextBox box{{r.x, float(screenHeight) - (r.y + r.height), r.width, r.height}};
    Alignment(label.alignment, box);
    text.Draw(batcher, spans, box);
}

} // namespace app::gl
