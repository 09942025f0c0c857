/*
 * Collects screen-space triangles and draws them in submission order, with as few draw calls as
 * texture and clip changes allow. Init must succeed first; each frame then runs from Begin through
 * quads, triangles and clips to End. Pending vertices share one texture and one clip, so changing
 * either flushes them before the new value is stored. Flush sets the GL state it needs, so other
 * passes may run in between.
 */
#include "app/gl/UiBatcher.h"
#include "app/gl/FontFace.h"
#include <GL/glcorearb.h>
#include <cmath>
#include <cstddef>

namespace app::gl {

namespace {

// Maps pixels with y down to clip space with y up: on an 800 by 600 screen, (0, 0) becomes (-1, 1)
// and (400, 300) becomes (0, 0).
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

} // namespace

bool UiBatcher::Init(std::string& error) {
    program = ShaderProgram::Build("hud", kVertex, kFragment, error);
    if (!program.Valid()) return false;
    // Uniform values go to the current program, so it must be in use before the sampler is pointed
    // at unit 0.
    program.Use();
    ShaderProgram::Set(program.Uniform("uTexture"), 0);
    uScreen = program.Uniform("uScreen");

    vao = MakeVertexArray();
    vbo = MakeBuffer();
    glBindVertexArray(vao.Id());
    // The vertex array records the buffer bound when each attribute is defined, so this binding
    // has to come first.
    glBindBuffer(GL_ARRAY_BUFFER, vbo.Id());
    FloatAttribute(0, 2, sizeof(UiVertex), offsetof(UiVertex, x));
    FloatAttribute(1, 2, sizeof(UiVertex), offsetof(UiVertex, u));
    FloatAttribute(2, 4, sizeof(UiVertex), offsetof(UiVertex, r));
    glBindVertexArray(0);

    // Stands in for texture 0, so untextured shapes show their plain vertex colour through the
    // same shader.
    white = MakeWhiteTexture();
    vertices.reserve(8192);
    return true;
}

// Uploads a page once, when it is first needed, and then frees its bitmap. Binding here does not
// disturb a pending batch, because Flush binds the batch's own texture.
unsigned UiBatcher::GlyphTexture(GlyphPage& page) {
    if (!page.texture) {
        page.texture = MakeTexture();
        glBindTexture(GL_TEXTURE_2D, page.texture.Id());
        // Rows are one byte per pixel, so the default alignment of 4 would misread an atlas whose
        // width is not a multiple of 4.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, page.atlasSize, page.atlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                     page.bitmap.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // White glyphs whose alpha is the coverage, so text shares the image shader.
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        // The pixels live on the GPU now.
        page.bitmap.clear();
        page.bitmap.shrink_to_fit();
    }
    return page.texture.Id();
}

// Vertices left from an unfinished frame are dropped, not drawn.
void UiBatcher::Begin(int w, int h) {
    width = w;
    height = h;
    drawCalls = 0;
    vertices.clear();
    texture = 0;
    clip.reset();
}

void UiBatcher::Quad(const UiRect& r, const UiRect& uv, const engine::Color& c, unsigned tex) {
    // Leaving before the texture check means an invisible quad cannot split a batch.
    if (c.a <= 0) return;
    // Quads using textures A, A, B, A take three draw calls; merging the last with the first two
    // would change what overlaps what.
    if (tex != texture) {
        Flush();
        texture = tex;
    }
    const float x1 = r.Right(), y1 = r.Bottom(), u1 = uv.x + uv.w, v1 = uv.y + uv.h;
    Push(r.x, r.y, uv.x, uv.y, c);
    Push(x1, r.y, u1, uv.y, c);
    Push(x1, y1, u1, v1, c);
    Push(r.x, r.y, uv.x, uv.y, c);
    Push(x1, y1, u1, v1, c);
    Push(r.x, y1, uv.x, v1, c);
}

// The count is in vertices, three to a triangle.
void UiBatcher::Triangles(const UiVertex* v, size_t count, unsigned tex) {
    if (count == 0) return;
    if (tex != texture) {
        Flush();
        texture = tex;
    }
    vertices.insert(vertices.end(), v, v + count);
}

void UiBatcher::SetClip(const std::optional<UiRect>& c) {
    // The clip is applied at draw time, so pending vertices must go out under the old one.
    Flush();
    clip = c;
}

void UiBatcher::End() {
    Flush();
    // Flush returns early when nothing is pending, so scissoring is switched off here too;
    // otherwise it would crop later draws and clears.
    glDisable(GL_SCISSOR_TEST);
}

void UiBatcher::Flush() {
    if (vertices.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage accumulates: 0.5 drawn over 0 stores 0.5, where
    // the colour factors would store 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (clip) {
        glEnable(GL_SCISSOR_TEST);
        // Scissor boxes count from the bottom of the framebuffer.
        glScissor(GLint(std::floor(clip->x)), GLint(std::floor(float(height) - clip->Bottom())),
                  GLsizei(std::ceil(std::max(0.0f, clip->w))), GLsizei(std::ceil(std::max(0.0f, clip->h))));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    program.Use();
    ShaderProgram::Set(uScreen, engine::Vector2(float(width), float(height)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture ? texture : white.Id());
    glBindVertexArray(vao.Id());
    glBindBuffer(GL_ARRAY_BUFFER, vbo.Id());
    // Orphaning the buffer lets the driver hand out fresh memory instead of waiting on the GPU.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(UiVertex)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices.size() * sizeof(UiVertex)), vertices.data());
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
    glBindVertexArray(0);
    ++drawCalls;
    // Clearing keeps the capacity, so later batches can reuse the memory.
    vertices.clear();
}

} // namespace app::gl
