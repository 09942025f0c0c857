/*
 * Searches the object trees of the loaded scenes for components of a type, scene by scene and root
 * by root. One function gathers the matches, the other stops at the first; both reach the scenes
 * through Engine::Get.
 */
#pragma once
// Component look-ups across every loaded scene, the persistent one included.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include <vector>

namespace engine {

template <class T> [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Scene* s : Engine::Get().GetScenes().LoadedScenes())
        for (const auto& root : s->Roots())
            root->template GetComponentsInChildren<T>(out, includeInactive);
    return out;
}

// An inactive root is passed over unless includeInactive is set. Null means nothing matched.
template <class T> [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) {
    for (Scene* s : Engine::Get().GetScenes().LoadedScenes())
        for (const auto& root : s->Roots())
            if (!includeInactive && !root->ActiveSelf())
                continue;
            else if (T* t = root->template GetComponentInChildren<T>(includeInactive))
                return t;
    return nullptr;
}

} // namespace engine
