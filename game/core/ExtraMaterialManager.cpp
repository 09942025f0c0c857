/*
 * Finds or makes altered material copies: a request looks up its slot by base-material name and by
 * colour or texture, fills it with a new copy if it is empty, and returns the slot's material.
 */
#include "game/core/ExtraMaterialManager.h"
#include "game/core/AddressedService.h"
#include <cstring>

namespace game {

ExtraMaterialManager& ExtraMaterialManager::Instance() {
    if (!_instance) _instance = &CreateAddressedService<ExtraMaterialManager>(Address);
    return *_instance;
}

bool ExtraMaterialManager::HaveInstance() {
    return bool(_instance);
}

ExtraMaterialManager::ColorKey ExtraMaterialManager::KeyOf(const engine::Color& c) {
    ColorKey key{};
    const float parts[4] = {c.r, c.g, c.b, c.a};
    // Comparing bits instead of floats keeps the map's ordering valid even for NaN, but 0.0f and
    // -0.0f get separate copies.
    std::memcpy(key.data(), parts, sizeof parts);
    return key;
}

engine::Material& ExtraMaterialManager::GetColorMat(engine::Material& baseMat, const engine::Color& color) {
    engine::Ref<engine::Material>& slot = colorMat[baseMat.Name()][KeyOf(color)];
    if (!slot) {
        engine::Material& copy = baseMat.Copy();
        copy.SetBaseColor(color);
        // Pass original materials as bases: copies share this name, so one used as a base would be
        // looked up under "modifiedMat".
        copy.SetName("modifiedMat");
        slot = &copy;
    }
    return *slot;
}

engine::Material& ExtraMaterialManager::GetTextureMat(engine::Material& baseMat, engine::Texture& texture) {
    engine::Ref<engine::Material>& slot = textureMat[baseMat.Name()][texture.InstanceId()];
    if (!slot) {
        engine::Material& copy = baseMat.Copy();
        copy.SetBaseMap(&texture);
        copy.SetName("modifiedMat");
        slot = &copy;
    }
    return *slot;
}

} // namespace game
