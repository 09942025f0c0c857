#pragma once
// Hands out tinted or retextured copies of a base material, one copy per base-material name
// and colour (or texture), so objects that look alike share one material. One per scene.
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace game {

class ExtraMaterialManager : public engine::Component {
public:
    static constexpr std::string_view Address = "System/PfMaterialManager";
    // Created from its template on first use in each scene; it dies with the scene.
    static ExtraMaterialManager& Instance();
    static bool HaveInstance();

    // A copy of `baseMat` whose "_BaseColor" is `color`; colours match only when identical.
    engine::Material& GetColorMat(engine::Material& baseMat, const engine::Color& color);
    // A copy of `baseMat` whose "_BaseMap" is `texture`, by texture identity.
    engine::Material& GetTextureMat(engine::Material& baseMat, engine::Texture& texture);

private:
    // The colour's exact bits: a key that tells every component apart, however close.
    using ColorKey = std::array<std::uint32_t, 4>;
    static ColorKey KeyOf(const engine::Color& c);

    // Keyed by base-material name: two bases that share a name share their copies.
    std::map<std::string, std::map<ColorKey, engine::Ref<engine::Material>>> colorMat;
    std::map<std::string, std::map<std::uint64_t, engine::Ref<engine::Material>>> textureMat;

    static inline engine::Ref<ExtraMaterialManager> _instance;
};

} // namespace game
