#pragma once
// GPU copies of the engine's meshes, uploaded on first use and again when a mesh is rebuilt;
// copies of destroyed meshes are freed.
#include "app/gl/GpuMesh.h"
#include "engine/core/Ref.h"
#include <cstdint>
#include <unordered_map>

namespace engine {
class Mesh;
}

namespace app::gl {

class MeshCache {
public:
    explicit MeshCache(unsigned instanceBuffer = 0) : instanceBuffer(instanceBuffer) {}
    void SetInstanceBuffer(unsigned buffer) { instanceBuffer = buffer; }
    // The drawable copy, or null for a mesh with nothing to draw.
    const GpuMesh* Get(engine::Mesh* mesh);
    void EndFrame();

private:
    struct Entry {
        engine::Ref<engine::Mesh> source;
        GpuMesh gpu;
        std::uint32_t version = 0;
        bool uploaded = false;
    };
    std::unordered_map<std::uint64_t, Entry> entries;
    unsigned instanceBuffer;
};

} // namespace app::gl
