/*
 * Interleaves a mesh's vertex data, uploads it with its indices and records the whole attribute
 * layout in one vertex array object, so a draw only has to call Bind. Upload can be called again
 * with new data and reuses the same GL names.
 */
#include "app/gl/GpuMesh.h"
#include <GL/glcorearb.h>
#include <cstddef>

namespace app::gl {

namespace {
struct Vertex {
    float px, py, pz, nx, ny, nz, u, v;
};
} // namespace

void GpuMesh::Upload(const MeshData& data, unsigned instanceBuffer) {
    std::vector<Vertex> packed(data.positions.size());
    engine::Vector3 mn(0), mx(0);
    for (size_t i = 0; i < packed.size(); ++i) {
        const engine::Vector3 p = data.positions[i];
        const engine::Vector3 n = i < data.normals.size() ? data.normals[i] : engine::Vector3(0, 1, 0);
        const engine::Vector2 uv = i < data.uvs.size() ? data.uvs[i] : engine::Vector2(0);
        packed[i] = {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y};
        // The first vertex seeds the box, so a mesh spanning x from 5 to 7 does not stretch to the
        // origin.
        mn = i ? glm::min(mn, p) : p;
        mx = i ? glm::max(mx, p) : p;
    }
    bounds = engine::Bounds::FromMinMax(mn, mx);
    // Indices past the vertices would read outside the buffer; such a mesh is not drawn.
    indexCount = int(data.indices.size() - data.indices.size() % 3);
    for (std::uint32_t i : data.indices)
        if (i >= packed.size()) indexCount = 0;

    if (!vao) {
        vao = MakeVertexArray();
        vertices = MakeBuffer();
        indices = MakeBuffer();
    }
    glBindVertexArray(vao.Id());
    glBindBuffer(GL_ARRAY_BUFFER, vertices.Id());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(packed.size() * sizeof(Vertex)), packed.data(), GL_STATIC_DRAW);
    FloatAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, px));
    FloatAttribute(1, 3, sizeof(Vertex), offsetof(Vertex, nx));
    FloatAttribute(2, 2, sizeof(Vertex), offsetof(Vertex, u));
    // The vertex array object remembers this binding, so it must be made while that object is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.Id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);

    // Attributes 0 to 2 keep the vertex buffer they were set with; only those set below read the
    // instances.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // A matrix attribute takes four locations, one per column: column 2 is location 5, at 32 bytes
    // into the model.
    for (int col = 0; col < 4; ++col) {
        FloatAttribute(unsigned(3 + col), 4, sizeof(InstanceData),
                       offsetof(InstanceData, model) + sizeof(float) * 4 * size_t(col));
        glVertexAttribDivisor(GLuint(3 + col), 1);
    }
    FloatAttribute(7, 4, sizeof(InstanceData), offsetof(InstanceData, color));
    glVertexAttribDivisor(7, 1);
    glBindVertexArray(0);
}

void GpuMesh::Bind() const {
    glBindVertexArray(vao.Id());
}

} // namespace app::gl
