#pragma once
// A mesh for an object (MeshFilter) and the renderer that draws it with its materials, one
// per submesh slot. CreatePrimitive builds a ready object with one of the built-in shapes.
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include <string>

namespace engine {

class Transform;

class MeshFilter : public Component {
public:
    MeshFilter() { receivesCallbacks = false; }
    explicit MeshFilter(Mesh& m) : MeshFilter() { sharedMesh = &m; }
    Ref<Mesh> sharedMesh;
};

class MeshRenderer : public Renderer {
public:
    // The mesh of the MeshFilter beside it, or null.
    Mesh* GetMesh() const;
    Bounds WorldBounds() const override;

private:
    // Found once: visibility asks for the mesh of every renderer every frame.
    mutable Ref<MeshFilter> filter;
};

GameObject& CreatePrimitive(PrimitiveType type, std::string name, Transform* parent = nullptr);

} // namespace engine
