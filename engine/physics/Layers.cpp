#include "engine/physics/Layers.h"
#include "engine/core/Log.h"
#include <array>

namespace engine {

namespace {
constexpr std::array<std::string_view, kLayerCount> kNames = {
    "Default", "IgnoreRaycast", "UI",       "Player",  "Enemy",   "Obstacle",   "Corpse", "MiniMap",
    "Vehicle", "Ground",        "RoadNode", "Trigger", "Ragdoll", "Projectile", "Pickup",
};
} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (kNames[size_t(i)] == name) return i;
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return kNames[size_t(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        if (layer < 0) {
            Log::Warning("layer mask: no layer is named \"{}\"", n);
            continue;
        }
        mask |= 1 << layer;
    }
    return mask;
}

} // namespace engine
