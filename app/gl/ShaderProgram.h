#pragma once
// A linked GL program built from vertex and fragment source, with typed uniform setters.
#include "app/gl/GlObjects.h"
#include "engine/core/Math.h"
#include <string>
#include <string_view>

namespace app::gl {

class ShaderProgram {
public:
    ShaderProgram() = default;
    // Compiles and links; on failure the program is empty and `error` holds the driver's log.
    static ShaderProgram Build(std::string_view name, std::string_view vertexSource,
                               std::string_view fragmentSource, std::string& error);

    bool Valid() const { return bool(program); }
    unsigned Id() const { return program.Id(); }
    void Use() const;
    int Uniform(const char* name) const;

    static void Set(int location, int v);
    static void Set(int location, float v);
    static void Set(int location, const engine::Vector2& v);
    static void Set(int location, const engine::Vector3& v);
    static void Set(int location, const engine::Vector4& v);
    static void Set(int location, const engine::Matrix4& m);

private:
    GlProgramId program;
};

} // namespace app::gl
