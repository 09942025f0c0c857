/*
 * Implements the material slots, registration and world bounds shared by drawn objects, plus the
 * mesh renderer and the building of primitives. Drawing code reads colours through EffectiveColor,
 * which puts the property block before the material. Enabling puts a renderer on RenderSystem's
 * list, and that system then calls WorldBounds each frame to set the visible flag.
 */
#include "engine/render/Renderer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Material* Renderer::SharedMaterial() const {
    return SharedMaterialAt(0);
}

// Creates slot 0 when there is none, whereas SetSharedMaterialAt never adds slots.
void Renderer::SetSharedMaterial(Material* m) {
    if (sharedMaterials.empty())
        sharedMaterials.emplace_back(m);
    else
        sharedMaterials[0] = m;
}

Material* Renderer::SharedMaterialAt(int index) const {
    if (index < 0 || index >= int(sharedMaterials.size())) return nullptr;
    return sharedMaterials[size_t(index)].Get();
}

void Renderer::SetSharedMaterialAt(int index, Material* m) {
    if (index < 0 || index >= int(sharedMaterials.size())) {
        Log::Warning("renderer on \"{}\" has no material slot {}", GetGameObject().Name(), index);
        return;
    }
    sharedMaterials[size_t(index)] = m;
}

Material* Renderer::GetMaterial() {
    Material* shared = SharedMaterial();
    if (!shared) return nullptr;
    // Slot 0 already holds the private copy. If another material has been put there since, the
    // test fails and that one is copied in turn.
    if (ownCopy.Get() == shared) return shared;
    Material& copy = shared->Copy();
    copy.SetName(shared->Name() + " (Instance)");
    ownCopy = &copy;
    SetSharedMaterial(&copy);
    return &copy;
}

// An override in the block applies whatever the slot; an empty or missing slot gives white.
Color Renderer::EffectiveColor(std::string_view property, int slot) const {
    if (const Color* c = propertyBlock.Properties().FindColor(property)) return *c;
    const Material* m = SharedMaterialAt(slot);
    return m ? m->GetColor(property) : Color::White();
}

void Renderer::OnEnable() {
    RenderSystem::Get().Register(*this);
}

void Renderer::OnDisable() {
    // Once off the list the flag is no longer updated, so it would otherwise keep its last value.
    visible = false;
    if (auto* s = Engine::Get().FindSystem<RenderSystem>()) s->Unregister(*this);
}

Bounds TransformBounds(const Bounds& local, const Matrix4& m) {
    const Vector3 c = Vector3(m * Vector4(local.center, 1.0f));
    // The extents of a transformed box: the absolute matrix applied to the extents.
    Vector3 e(0);
    // Absolute values stop opposite signs from cancelling. A unit cube turned 45 degrees about y
    // gets an x extent of 0.707 * 0.5 + 0.707 * 0.5 = 0.707.
    for (int col = 0; col < 3; ++col)
        e += glm::abs(Vector3(m[col])) * local.extents[col];
    return {c, e};
}

Mesh* MeshRenderer::GetMesh() const {
    // Until a filter is found, each call searches again.
    if (!filter) filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh.Get() : nullptr;
}

Bounds MeshRenderer::WorldBounds() const {
    const Mesh* m = GetMesh();
    const Bounds local = m ? m->LocalBounds() : Bounds{};
    return TransformBounds(local, GetTransform().LocalToWorld());
}

GameObject& CreatePrimitive(PrimitiveType type, std::string name, Transform* parent) {
    GameObject& g = GameObject::Create(std::move(name), parent);
    // The mesh is shared, so editing its vertices affects other objects of that shape. To tint a
    // single object use GetMaterial or a property block, which leave the default material
    // unchanged.
    g.AddComponent<MeshFilter>(Mesh::Primitive(type));
    g.AddComponent<MeshRenderer>().SetSharedMaterial(&Material::Default());
    return g;
}

} // namespace engine
