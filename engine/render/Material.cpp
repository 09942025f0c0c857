/*
 * Stores material properties as name and value pairs and supplies fallbacks for names that were
 * never set. Setters overwrite an entry of the same name or append one, so each name occurs at
 * most once per list. Materials and per-renderer property blocks share this storage class, and new
 * materials are created through the engine's shared resources.
 */
#include "engine/render/Material.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {
// Linear search returning a pointer into the vector, which stays valid only until an entry is
// added or the list is cleared.
template <class T> T* FindIn(std::vector<std::pair<std::string, T>>& list, std::string_view name) {
    for (auto& entry : list)
        if (entry.first == name) return &entry.second;
    return nullptr;
}

// Holding the default material in an engine system ties it to one engine instead of to the
// process.
class DefaultMaterial : public EngineSystem {
public:
    Ref<Material> material;
};
} // namespace

void PropertySet::SetColor(std::string_view name, const Color& c) {
    if (auto* v = FindIn(colors, name))
        *v = c;
    else
        colors.emplace_back(std::string(name), c);
}

// A null texture is stored as an entry and does not remove the name.
void PropertySet::SetTexture(std::string_view name, Texture* t) {
    if (auto* v = FindIn(textures, name))
        *v = t;
    else
        textures.emplace_back(std::string(name), Ref<Texture>(t));
}

void PropertySet::SetFloat(std::string_view name, float f) {
    if (auto* v = FindIn(floats, name))
        *v = f;
    else
        floats.emplace_back(std::string(name), f);
}

// Goes by name alone, so an entry holding null still counts, whereas FindTexture returns null both
// for that and for a missing name.
bool PropertySet::HasTexture(std::string_view name) const {
    for (const auto& [k, v] : textures)
        if (k == name) return true;
    return false;
}

// The pointer leads into the list; adding another colour may move the entry, so read it at once.
const Color* PropertySet::FindColor(std::string_view name) const {
    for (const auto& [k, v] : colors)
        if (k == name) return &v;
    return nullptr;
}

Texture* PropertySet::FindTexture(std::string_view name) const {
    for (const auto& [k, v] : textures)
        if (k == name) return v.Get();
    return nullptr;
}

const float* PropertySet::FindFloat(std::string_view name) const {
    for (const auto& [k, v] : floats)
        if (k == name) return &v;
    return nullptr;
}

void PropertySet::Clear() {
    colors.clear();
    textures.clear();
    floats.clear();
}

Material::Material(std::string name, std::string s) : Object(std::move(name)), shader(std::move(s)) {}

Material& Material::Create(std::string name, std::string s) {
    return Resources::Shared().Create<Material>(std::move(name), std::move(s));
}

Material& Material::Create(std::string name, const Color& baseColor, std::string s) {
    Material& m = Create(std::move(name), std::move(s));
    m.SetBaseColor(baseColor);
    return m;
}

Material& Material::Default() {
    auto& holder = Engine::Get().GetSystem<DefaultMaterial>();
    // Created on first use, and again if the reference no longer yields a material. Callers share
    // the result, so changing its colour shows wherever it is used.
    if (Material* m = holder.material.Get()) return *m;
    Material& m = Create("Default", Color{0.7f, 0.7f, 0.7f, 1});
    holder.material = &m;
    return m;
}

// The property lists are copied but the textures they refer to are shared. Fields are carried over
// one by one, so a new field of Material needs a line here too.
Material& Material::Copy() const {
    Material& m = Create(Name(), shader);
    m.properties = properties;
    m.renderQueue = renderQueue;
    return m;
}

Color Material::GetColor(std::string_view name) const {
    const Color* c = properties.FindColor(name);
    return c ? *c : Color::White();
}

float Material::GetFloat(std::string_view name) const {
    const float* f = properties.FindFloat(name);
    return f ? *f : 0.0f;
}

// The three lists are separate, so one name may exist as a colour, a texture and a float at once.
bool Material::HasProperty(std::string_view name) const {
    return properties.HasColor(name) || properties.HasTexture(name) || properties.HasFloat(name);
}

Color MaterialPropertyBlock::GetColor(std::string_view name) const {
    const Color* c = properties.FindColor(name);
    return c ? *c : Color::White();
}

float MaterialPropertyBlock::GetFloat(std::string_view name) const {
    const float* f = properties.FindFloat(name);
    return f ? *f : 0.0f;
}

} // namespace engine
