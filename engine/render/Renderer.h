#pragma once
// Base of everything drawn in the world: its materials (shared, or a private copy made on
// request), per-renderer property overrides, its world bounds, and whether any camera saw it
// in the last drawn frame.
#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include <vector>

namespace engine {

class Renderer : public Component {
public:
    const std::vector<Ref<Material>>& SharedMaterials() const { return sharedMaterials; }
    void SetSharedMaterials(std::vector<Ref<Material>> materials) { sharedMaterials = std::move(materials); }
    // Slot 0, or null.
    Material* SharedMaterial() const;
    void SetSharedMaterial(Material* m);
    Material* SharedMaterialAt(int index) const;
    // Out-of-range slots are logged and ignored.
    void SetSharedMaterialAt(int index, Material* m);
    // This renderer's own copy of slot 0, made on first use, so changes stay local to it.
    Material* GetMaterial();

    void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = propertyBlock; }
    bool HasPropertyBlock() const { return !propertyBlock.IsEmpty(); }
    const MaterialPropertyBlock& PropertyBlock() const { return propertyBlock; }
    // What a slot's colour property finally is: the block's override, else the material's.
    Color EffectiveColor(std::string_view property = Material::kBaseColor, int slot = 0) const;

    // The box around it in world space.
    virtual Bounds WorldBounds() const = 0;
    bool IsVisible() const { return visible; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    std::vector<Ref<Material>> sharedMaterials;
    MaterialPropertyBlock propertyBlock;
    Ref<Material> ownCopy;
    bool visible = false;
};

// The box around a local box after a transform.
Bounds TransformBounds(const Bounds& local, const Matrix4& localToWorld);

} // namespace engine
