/*
 * Keeps one GPU copy per mesh instance id and uploads it again when the mesh's version changes.
 */
#include "app/gl/MeshCache.h"
#include "engine/render/Mesh.h"

namespace app::gl {

const GpuMesh* MeshCache::Get(engine::Mesh* mesh) {
    if (!mesh) return nullptr;
    Entry& e = entries[mesh->InstanceId()];
    if (!e.uploaded || e.version != mesh->Version()) {
        e.source = mesh;
        MeshData data;
        data.positions = mesh->vertices;
        data.normals = mesh->normals;
        data.uvs = mesh->uv;
        data.indices = mesh->triangles;
        e.gpu.Upload(data, instanceBuffer);
        e.version = mesh->Version();
        e.uploaded = true;
    }
    // Map entries do not move on insertion, so the pointer holds until EndFrame erases the entry.
    return e.gpu.Valid() ? &e.gpu : nullptr;
}

void MeshCache::EndFrame() {
    std::erase_if(entries, [](const auto& kv) { return !kv.second.source; });
}

} // namespace app::gl
