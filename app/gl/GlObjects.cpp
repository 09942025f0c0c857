/*
 * Creates and deletes GL objects for the owning handles, and wraps two bits of setup that several
 * renderers need. The calls need the GL context to be current, including the deletions that handle
 * destructors make.
 */
#include "app/gl/GlObjects.h"
#include <GL/glcorearb.h>

namespace app::gl {

void GlDelete(GlKind kind, unsigned id) {
    switch (kind) {
    case GlKind::Buffer:
        glDeleteBuffers(1, &id);
        break;
    case GlKind::VertexArray:
        glDeleteVertexArrays(1, &id);
        break;
    case GlKind::Texture:
        glDeleteTextures(1, &id);
        break;
    case GlKind::Framebuffer:
        glDeleteFramebuffers(1, &id);
        break;
    case GlKind::Renderbuffer:
        glDeleteRenderbuffers(1, &id);
        break;
    case GlKind::Program:
        glDeleteProgram(id);
        break;
    case GlKind::Shader:
        glDeleteShader(id);
        break;
    }
}

GlBuffer MakeBuffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return GlBuffer(id);
}

GlVertexArray MakeVertexArray() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return GlVertexArray(id);
}

GlTexture MakeTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return GlTexture(id);
}

GlTexture MakeWhiteTexture() {
    GlTexture white = MakeTexture();
    const unsigned char pixel[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, white.Id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // The default minifying filter expects mipmaps; with only level 0 uploaded the texture would
    // be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return white;
}

// The vertex array object bound at the call records both the format and the current array buffer,
// so bind both first. With a buffer bound, the pointer argument is read as a byte offset.
void FloatAttribute(unsigned index, int components, int stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
}

} // namespace app::gl
