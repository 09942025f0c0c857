/*
 * Keeps the tables of layer names and tags inside the physics world and answers lookups over them.
 * ResetNames sets the starting state, SetLayerName and DefineTag extend it. The static LayerMask
 * functions read the tables of the world that PhysicsWorld::Get returns, so a mask depends on the
 * names set before it is built.
 */
#include "engine/physics/Layers.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Tags.h"
#include <algorithm>

namespace engine {

namespace {
// Position is the layer index, so the order has to follow the constants in layers.
constexpr std::string_view kEngineLayers[layers::FirstUserLayer] = {"Default", "IgnoreRaycast", "UI"};
} // namespace

void PhysicsWorld::ResetNames() {
    for (int i = 0; i < kLayerCount; ++i)
        layerNames[size_t(i)] = i < layers::FirstUserLayer ? std::string(kEngineLayers[i]) : std::string();
    tagNames.assign({tags::Untagged, "MainCamera"}); // the second is the renderer's main-camera tag
}

bool PhysicsWorld::SetLayerName(int layer, std::string_view name) {
    if (layer < layers::FirstUserLayer || layer >= kLayerCount) {
        Log::Error("layer names: layer {} cannot be named \"{}\" (content names layers {}..{})", layer, name,
                   layers::FirstUserLayer, kLayerCount - 1);
        return false;
    }
    // An empty name gives -1 here and so clears the layer; giving a layer the name it already has
    // also passes.
    const int holder = LayerNamed(name);
    if (!name.empty() && holder >= 0 && holder != layer) {
        Log::Error("layer names: \"{}\" already names layer {}", name, holder);
        return false;
    }
    layerNames[size_t(layer)] = std::string(name);
    return true;
}

int PhysicsWorld::LayerNamed(std::string_view name) const {
    // Unnamed layers store empty strings, so without this test an empty name would match the first
    // of them, layer 3 after a reset.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (layerNames[size_t(i)] == name) return i;
    return -1;
}

std::string_view PhysicsWorld::LayerName(int layer) const {
    if (layer < 0 || layer >= kLayerCount) return {};
    return layerNames[size_t(layer)];
}

void PhysicsWorld::DefineTag(std::string_view name) {
    if (name.empty()) {
        Log::Error("tags: an empty tag cannot be defined");
        return;
    }
    if (!IsTagDefined(name)) tagNames.emplace_back(name);
}

bool PhysicsWorld::IsTagDefined(std::string_view name) const {
    return std::find(tagNames.begin(), tagNames.end(), name) != tagNames.end();
}

int LayerMask::NameToLayer(std::string_view name) {
    return PhysicsWorld::Get().LayerNamed(name);
}

std::string_view LayerMask::LayerToName(int layer) {
    return PhysicsWorld::Get().LayerName(layer);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        if (layer < 0) {
            Log::Warning("layer mask: no layer is named \"{}\"", n);
            continue;
        }
        // With the starting names, {"Default", "UI"} sets bits 0 and 2 and gives 5.
        mask |= 1 << layer;
    }
    return mask;
}

} // namespace engine
