/*
 * Turns vertex and fragment source into a linked GL program and writes typed values to its
 * uniforms. Build compiles both stages, links them and returns an empty program with the driver's
 * log when a step fails. The Set overloads write to whichever program is current, so Use has to
 * come first.
 */
#include "app/gl/ShaderProgram.h"
#include <GL/glcorearb.h>
#include <glm/gtc/type_ptr.hpp>

namespace app::gl {

namespace {

// The reported length counts the terminating null and may be 0, so the buffer gets at least one
// byte and trailing nulls and newlines are stripped afterwards.
std::string InfoLog(GLuint id, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(id, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(id, GL_INFO_LOG_LENGTH, &length);
    std::string log(size_t(std::max(length, 1)), '\0');
    isProgram ? glGetProgramInfoLog(id, length, nullptr, log.data())
              : glGetShaderInfoLog(id, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n'))
        log.pop_back();
    return log;
}

GlShaderId Compile(GLenum stage, std::string_view source, std::string& error) {
    GlShaderId shader(glCreateShader(stage));
    const char* text = source.data();
    const GLint length = GLint(source.size());
    // The length is passed because a string_view need not end in a null.
    glShaderSource(shader.Id(), 1, &text, &length);
    glCompileShader(shader.Id());
    GLint ok = 0;
    glGetShaderiv(shader.Id(), GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader: " + InfoLog(shader.Id(), false);
        return {};
    }
    return shader;
}

} // namespace

ShaderProgram ShaderProgram::Build(std::string_view name, std::string_view vertexSource,
                                   std::string_view fragmentSource, std::string& error) {
    ShaderProgram result;
    std::string stageError;
    GlShaderId vs = Compile(GL_VERTEX_SHADER, vertexSource, stageError);
    // The fragment stage is compiled only after the vertex stage succeeds, so stageError holds the
    // log of the first stage that failed.
    GlShaderId fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource, stageError) : GlShaderId();
    if (!vs || !fs) {
        error = std::string(name) + ": " + stageError;
        return result;
    }
    GlProgramId program(glCreateProgram());
    glAttachShader(program.Id(), vs.Id());
    glAttachShader(program.Id(), fs.Id());
    glLinkProgram(program.Id());
    GLint ok = 0;
    glGetProgramiv(program.Id(), GL_LINK_STATUS, &ok);
    // Detaching before the status check covers both outcomes; a shader still attached to a program
    // would outlive its deletion.
    glDetachShader(program.Id(), vs.Id());
    glDetachShader(program.Id(), fs.Id());
    if (!ok) {
        error = std::string(name) + ": link: " + InfoLog(program.Id(), true);
        return result;
    }
    result.program = std::move(program);
    return result;
}

void ShaderProgram::Use() const {
    glUseProgram(program.Id());
}

// Gives -1 for a name that is not an active uniform, and GL silently ignores values set at -1.
int ShaderProgram::Uniform(const char* name) const {
    return glGetUniformLocation(program.Id(), name);
}

void ShaderProgram::Set(int location, int v) {
    glUniform1i(location, v);
}
void ShaderProgram::Set(int location, float v) {
    glUniform1f(location, v);
}
void ShaderProgram::Set(int location, const engine::Vector2& v) {
    glUniform2fv(location, 1, glm::value_ptr(v));
}
void ShaderProgram::Set(int location, const engine::Vector3& v) {
    glUniform3fv(location, 1, glm::value_ptr(v));
}
void ShaderProgram::Set(int location, const engine::Vector4& v) {
    glUniform4fv(location, 1, glm::value_ptr(v));
}
// GL_FALSE means no transpose: glm already stores matrices by column, as GL expects.
void ShaderProgram::Set(int location, const engine::Matrix4& m) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
}

} // namespace app::gl
