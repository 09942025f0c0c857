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

} // namespace app::gl
