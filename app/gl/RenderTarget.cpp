/*
 * Manages an offscreen framebuffer with a colour texture and a combined depth and stencil buffer.
 * Resize has to succeed before the target is bound, shown or read; it leaves framebuffer 0 bound,
 * so drawing needs a Bind afterwards. BlitToWindow and ReadPixels also rebind framebuffers, so a
 * caller that goes on drawing here must bind again.
 */
#include "app/gl/RenderTarget.h"
#include <GL/glcorearb.h>
#include <cstring>

namespace app::gl {

bool RenderTarget::Resize(int w, int h, std::string& error) {
    // Makes it cheap to call each frame: nothing is reallocated while the size stays the same.
    if (framebuffer && w == width && h == height) return true;
    framebuffer.Reset();
    color.Reset();
    depth.Reset();
    width = w;
    height = h;

    color = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, color.Id());
    // The null pointer allocates storage without filling it, so the contents are undefined until
    // the first clear or draw.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Keeps linear filtering at the border from blending in the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    depth = GlRenderbuffer(rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);

    GLuint fb = 0;
    glGenFramebuffers(1, &fb);
    framebuffer = GlFramebuffer(fb);
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color.Id(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "framebuffer of " + std::to_string(w) + " x " + std::to_string(h) +
                " is incomplete (status " + std::to_string(status) + ")";
        // Makes Valid() false, and lets the next call with the same size try again instead of
        // returning early.
        framebuffer.Reset();
        return false;
    }
    return true;
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Id());
    glViewport(0, 0, width, height);
}

void RenderTarget::BindWindow(int w, int h) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
}

void RenderTarget::BlitToWindow(int windowWidth, int windowHeight) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer.Id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // GL_FRAMEBUFFER sets the read and the draw binding together, undoing both lines above.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<std::uint8_t> RenderTarget::ReadPixels() const {
    std::vector<std::uint8_t> pixels(size_t(width) * size_t(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer.Id());
    // Rows are packed without padding, matching the stride used below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows start at the bottom; images start at the top.
    const size_t stride = size_t(width) * 4;
    std::vector<std::uint8_t> row(stride);
    // Swaps rows from the outside in; with height 5, rows 0 and 4 and rows 1 and 3 trade places
    // and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = pixels.data() + size_t(y) * stride;
        std::uint8_t* b = pixels.data() + size_t(height - 1 - y) * stride;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
    return pixels;
}

} // namespace app::gl
