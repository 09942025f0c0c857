#pragma once
// How a surface looks: a shader name and named properties (colours, textures, floats) such
// as "_BaseColor" and "_BaseMap". Renderers share materials; a copy is a new material.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named property values, kept in a small list (materials hold a handful).
class PropertySet {
public:
    void SetColor(std::string_view name, const Color& c);
    void SetTexture(std::string_view name, Texture* t);
    void SetFloat(std::string_view name, float v);
    bool HasColor(std::string_view name) const { return FindColor(name) != nullptr; }
    bool HasTexture(std::string_view name) const;
    bool HasFloat(std::string_view name) const { return FindFloat(name) != nullptr; }
    const Color* FindColor(std::string_view name) const;
    Texture* FindTexture(std::string_view name) const;
    const float* FindFloat(std::string_view name) const;
    bool Empty() const { return colors.empty() && textures.empty() && floats.empty(); }
    void Clear();

private:
    std::vector<std::pair<std::string, Color>> colors;
    std::vector<std::pair<std::string, Ref<Texture>>> textures;
    std::vector<std::pair<std::string, float>> floats;
};

class Material : public Object {
public:
    static constexpr std::string_view kBaseColor = "_BaseColor";
    static constexpr std::string_view kBaseMap = "_BaseMap";

    Material(std::string name, std::string shader = "Lit");

    // Owned by the engine's resources.
    static Material& Create(std::string name, std::string shader = "Lit");
    static Material& Create(std::string name, const Color& baseColor, std::string shader = "Lit");
    // The grey material new primitives use, one per engine.
    static Material& Default();

    // A new material with the same shader and properties (named like this one).
    Material& Copy() const;

    const std::string& Shader() const { return shader; }
    void SetShader(std::string s) { shader = std::move(s); }

    // Missing properties read as white, no texture and 0.
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const Color& c) { properties.SetColor(name, c); }
    Texture* GetTexture(std::string_view name) const { return properties.FindTexture(name); }
    void SetTexture(std::string_view name, Texture* t) { properties.SetTexture(name, t); }
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float v) { properties.SetFloat(name, v); }
    bool HasProperty(std::string_view name) const;

    Color BaseColor() const { return GetColor(kBaseColor); }
    void SetBaseColor(const Color& c) { SetColor(kBaseColor, c); }
    Texture* BaseMap() const { return GetTexture(kBaseMap); }
    void SetBaseMap(Texture* t) { SetTexture(kBaseMap, t); }

    const PropertySet& Properties() const { return properties; }
    int renderQueue = 2000; // opaque first, transparent (3000) later

private:
    std::string shader;
    PropertySet properties;
};

// Per-renderer overrides of material properties, so one renderer can be tinted without
// touching the material it shares.
class MaterialPropertyBlock {
public:
    void SetColor(std::string_view name, const Color& c) { properties.SetColor(name, c); }
    void SetTexture(std::string_view name, Texture* t) { properties.SetTexture(name, t); }
    void SetFloat(std::string_view name, float v) { properties.SetFloat(name, v); }
    Color GetColor(std::string_view name) const;
    Texture* GetTexture(std::string_view name) const { return properties.FindTexture(name); }
    float GetFloat(std::string_view name) const;
    bool IsEmpty() const { return properties.Empty(); }
    void Clear() { properties.Clear(); }
    const PropertySet& Properties() const { return properties; }

private:
    PropertySet properties;
};

} // namespace engine
