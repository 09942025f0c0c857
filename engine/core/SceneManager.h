#pragma once
// Scenes registered by build index and name with builder functions. A load replaces every
// loaded scene at the end of the frame; objects marked to survive live in a persistent scene.
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

using SceneBuilder = std::function<void(Scene&)>;

// Progress of an asynchronous load. It pauses at 0.9 while scene activation is held back.
class AsyncOperation {
public:
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    bool allowSceneActivation = true;
    Event<> completed;

private:
    friend class SceneManager;
    float progress = 0;
    bool done = false;
    int framesLeft = 0;
    int target = -1;
};

class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    void Register(int buildIndex, std::string name, SceneBuilder builder);
    [[nodiscard]] bool HasScene(std::string_view name) const;
    int SceneCountInBuild() const { return int(registry.size()); }

    // Takes effect at the end of the current frame. An unknown scene is logged and ignored.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    Scene* ActiveScene() const { return active; }
    std::string ActiveSceneName() const { return active ? active->Name() : std::string(); }
    Scene& PersistentScene() { return *persistent; }
    // Every loaded scene, persistent one included.
    [[nodiscard]] std::vector<Scene*> LoadedScenes() const;

    // Number of asynchronous-load frames before a scene is ready; content can slow it down.
    int asyncLoadFrames = 3;
    Event<Scene&> sceneLoaded;
    Event<Scene&> sceneUnloaded;

    // Frame-loop hooks.
    void AdvanceAsync();
    void ApplyPendingLoad();
    void UnloadAll();
    // An empty active scene, for tests and tools that build objects by hand.
    Scene& CreateEmptyScene(std::string name);

private:
    struct Entry {
        int buildIndex;
        std::string name;
        SceneBuilder builder;
    };
    [[nodiscard]] int Find(std::string_view name) const;
    [[nodiscard]] int FindIndex(int buildIndex) const;
    void DoLoad(int entry);

    std::vector<Entry> registry;
    std::vector<std::unique_ptr<Scene>> loaded;
    std::unique_ptr<Scene> persistent;
    Scene* active = nullptr;
    int pending = -1;
    std::vector<std::shared_ptr<AsyncOperation>> async;
};

} // namespace engine
