#pragma once
// A mesh on the GPU: positions, normals, texture coordinates and triangle indices, with the
// per-instance attributes (model matrix, colour) wired to the renderer's instance stream so
// repeated meshes draw in one call.
#include "app/gl/GlObjects.h"
#include "engine/core/Bounds.h"
#include "engine/core/Math.h"
#include <cstdint>
#include <vector>

namespace app::gl {

struct MeshData {
    std::vector<engine::Vector3> positions;
    std::vector<engine::Vector3> normals; // may be empty: flat up
    std::vector<engine::Vector2> uvs;     // may be empty: zero
    std::vector<std::uint32_t> indices;   // triangles
};

struct InstanceData {
    engine::Matrix4 model;
    engine::Vector4 color;
};

class GpuMesh {
public:
    // Uploads the data; `instanceBuffer` is the stream the instanced draws read from.
    void Upload(const MeshData& data, unsigned instanceBuffer);
    void Bind() const;
    int IndexCount() const { return indexCount; }
    const engine::Bounds& LocalBounds() const { return bounds; }
    bool Valid() const { return bool(vao) && indexCount > 0; }

private:
    GlVertexArray vao;
    GlBuffer vertices;
    GlBuffer indices;
    int indexCount = 0;
    engine::Bounds bounds;
};

} // namespace app::gl
