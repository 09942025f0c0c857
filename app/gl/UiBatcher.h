#pragma once
// Draws the HUD: textured, coloured triangles in window pixels (y down), batched by texture and
// clip rectangle and drawn in submission order, so later elements cover earlier ones.
#include "app/gl/GlObjects.h"
#include "app/gl/ShaderProgram.h"
#include "app/gl/UiGeometry.h"
#include "engine/core/Math.h"
#include <optional>
#include <string>
#include <vector>

namespace app::gl {

struct GlyphPage;

struct UiVertex {
    float x, y, u, v;
    float r, g, b, a;
};

class UiBatcher {
public:
    bool Init(std::string& error);
    void Begin(int width, int height);
    void Quad(const UiRect& rect, const UiRect& uv, const engine::Color& color, unsigned texture);
    // Whole triangles, three vertices each.
    void Triangles(const UiVertex* vertices, size_t count, unsigned texture);
    void Rect(const UiRect& rect, const engine::Color& color) { Quad(rect, {0, 0, 1, 1}, color, white.Id()); }
    // Clips what follows to a rectangle (a scroll view, a mask); nullopt draws unclipped.
    void SetClip(const std::optional<UiRect>& clip);
    void End();

    unsigned WhiteTexture() const { return white.Id(); }
    // The glyph atlas as a texture whose alpha is the coverage; uploaded on first use.
    unsigned GlyphTexture(GlyphPage& page);

    int DrawCalls() const { return drawCalls; }

private:
    void Flush();
    void Push(float x, float y, float u, float v, const engine::Color& c) {
        vertices.push_back({x, y, u, v, c.r, c.g, c.b, c.a});
    }

    ShaderProgram program;
    int uScreen = -1;
    GlVertexArray vao;
    GlBuffer vbo;
    GlTexture white;
    std::vector<UiVertex> vertices;
    unsigned texture = 0;
    std::optional<UiRect> clip;
    int width = 0, height = 0;
    int drawCalls = 0;
};

} // namespace app::gl
