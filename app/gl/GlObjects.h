#pragma once
#include <cstddef>
// Owning handles of GL objects: each deletes its object when it goes, so no GL name leaks and
// a renderer torn down with its context leaves nothing behind.
#include <utility>

namespace app::gl {

enum class GlKind { Buffer, VertexArray, Texture, Framebuffer, Renderbuffer, Program, Shader };

void GlDelete(GlKind kind, unsigned id);

template <GlKind K> class GlHandle {
public:
    GlHandle() = default;
    explicit GlHandle(unsigned id) : id(id) {}
    ~GlHandle() { Reset(); }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;
    GlHandle(GlHandle&& o) noexcept : id(std::exchange(o.id, 0u)) {}
    GlHandle& operator=(GlHandle&& o) noexcept {
        if (this != &o) {
            Reset();
            id = std::exchange(o.id, 0u);
        }
        return *this;
    }
    unsigned Id() const { return id; }
    explicit operator bool() const { return id != 0; }
    void Reset() {
        if (id) GlDelete(K, id);
        id = 0;
    }

private:
    unsigned id = 0;
};

using GlBuffer = GlHandle<GlKind::Buffer>;
using GlVertexArray = GlHandle<GlKind::VertexArray>;
using GlTexture = GlHandle<GlKind::Texture>;
using GlFramebuffer = GlHandle<GlKind::Framebuffer>;
using GlRenderbuffer = GlHandle<GlKind::Renderbuffer>;
using GlProgramId = GlHandle<GlKind::Program>;
using GlShaderId = GlHandle<GlKind::Shader>;

GlBuffer MakeBuffer();
GlVertexArray MakeVertexArray();
GlTexture MakeTexture();
// A 1 × 1 opaque white texture, for untextured quads and materials.
GlTexture MakeWhiteTexture();
// Feeds attribute `index` from `components` floats at `offset` bytes into each `stride`-byte
// vertex of the bound array buffer.
void FloatAttribute(unsigned index, int components, int stride, std::size_t offset);

} // namespace app::gl
