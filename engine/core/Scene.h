/*
 * Gives open read access to a scene's name, build index and roots, while only the friends listed
 * in the class can change the root list.
 */
#pragma once
// A loaded scene: it owns its root objects.
#include "engine/core/GameObject.h"
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene {
public:
    Scene(std::string name, int buildIndex) : name(std::move(name)), buildIndex(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    int BuildIndex() const { return buildIndex; }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots; }
    int RootCount() const { return int(roots.size()); }

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class Engine;
    friend void DontDestroyOnLoad(GameObject&);
    // Takes sole ownership and clears the object's parent pointer.
    void Adopt(std::unique_ptr<GameObject> root, int index = -1);
    // Hands ownership back, or returns null when the object is not a root of this scene.
    std::unique_ptr<GameObject> Release(GameObject& root);

    std::string name;
    int buildIndex;
    std::vector<std::unique_ptr<GameObject>> roots;
};

} // namespace engine
