/*
 * Tracks enabled cameras and answers whether a box is in view of one of them. Refresh copies each
 * camera's frustum and culling mask, and queries read only those copies, so a camera moved, added
 * or removed afterwards counts from the next Refresh.
 */
#include "engine/render/Visibility.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include <algorithm>

namespace engine {

void Visibility::Register(Camera& camera) {
    if (std::find(cameras.begin(), cameras.end(), &camera) == cameras.end()) cameras.push_back(&camera);
}

void Visibility::Unregister(Camera& camera) {
    std::erase(cameras, &camera);
}

const std::vector<Camera*>& Visibility::CamerasByDepth() {
    // Sorts a copy, because Main depends on the enable order. The returned list is rewritten by
    // the next call.
    byDepth = cameras;
    std::stable_sort(byDepth.begin(), byDepth.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return byDepth;
}

Camera* Visibility::Main() const {
    for (Camera* c : cameras)
        if (c->CompareTag(tags::MainCamera)) return c;
    return nullptr;
}

void Visibility::Refresh() {
    views.clear();
    for (Camera* c : cameras)
        views.push_back({c->GetFrustum(), c->cullingMask});
    refreshed = true;
}

bool Visibility::IsVisibleToAnyCamera(const Bounds& bounds, int layer) {
    // Before the first frame is drawn there is nothing older to go by.
    if (!refreshed) Refresh();
    for (const View& v : views) {
        // Layer 3 tests the mask bit with value 8. Layers outside 0 to 31 have no bit in the mask
        // and skip this test.
        if (layer >= 0 && layer < 32 && !(v.cullingMask & (1 << layer))) continue;
        if (v.frustum.Intersects(bounds)) return true;
    }
    return false;
}

Visibility& Visibility::Get() {
    return Engine::Get().GetSystem<Visibility>();
}

bool IsVisibleToAnyCamera(const Bounds& bounds, int layer) {
    return Visibility::Get().IsVisibleToAnyCamera(bounds, layer);
}

} // namespace engine
