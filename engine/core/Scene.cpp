/*
 * Moves root objects into and out of a scene, keeping the object's scene pointer in step with
 * ownership.
 */
#include "engine/core/Scene.h"
#include <algorithm>

namespace engine {

Scene::~Scene() = default;

void Scene::Adopt(std::unique_ptr<GameObject> root, int index) {
    root->scene = this;
    root->parent = nullptr;
    // A negative index or one past the last root appends: with 3 roots, 2 inserts before the last
    // and 3 appends.
    if (index < 0 || index >= int(roots.size()))
        roots.push_back(std::move(root));
    else
        roots.insert(roots.begin() + index, std::move(root));
}

std::unique_ptr<GameObject> Scene::Release(GameObject& root) {
    auto it = std::find_if(roots.begin(), roots.end(), [&](auto& p) { return p.get() == &root; });
    if (it == roots.end()) return nullptr;
    auto owned = std::move(*it);
    roots.erase(it);
    owned->scene = nullptr;
    return owned;
}

} // namespace engine
