/*
 * Loads scenes from a registry of builders, and not at the moment of the call. LoadScene and the
 * countdown in AdvanceAsync only store a registry position in pending; ApplyPendingLoad then
 * unloads what is loaded and builds the new scene. A load request therefore destroys nothing by
 * itself. The persistent scene stays out of the loaded list, so unloading passes it by.
 */
#include "engine/core/SceneManager.h"
#include "engine/core/Engine.h"

namespace engine {

SceneManager::SceneManager() : persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder) {
    for (auto& e : registry) {
        if (e.name == name || e.buildIndex == buildIndex) {
            Log::Warning("scene \"{}\" (build index {}) registered again; the newer builder wins", name,
                         buildIndex);
            // Replaced in place, so positions already stored in pending or in a load's target
            // still point at this entry.
            e = Entry{buildIndex, std::move(name), std::move(builder)};
            return;
        }
    }
    registry.push_back(Entry{buildIndex, std::move(name), std::move(builder)});
}

int SceneManager::Find(std::string_view name) const {
    for (size_t i = 0; i < registry.size(); ++i)
        if (registry[i].name == name) return int(i);
    return -1;
}

int SceneManager::FindIndex(int buildIndex) const {
    for (size_t i = 0; i < registry.size(); ++i)
        if (registry[i].buildIndex == buildIndex) return int(i);
    return -1;
}

bool SceneManager::HasScene(std::string_view name) const {
    return Find(name) >= 0;
}

void SceneManager::LoadScene(std::string_view name) {
    const int i = Find(name);
    if (i < 0) {
        Log::Error("scene \"{}\" is not in the build; load ignored", name);
        return;
    }
    // A later request before ApplyPendingLoad replaces this one.
    pending = i;
}

void SceneManager::LoadScene(int buildIndex) {
    const int i = FindIndex(buildIndex);
    if (i < 0) {
        Log::Error("no scene has build index {}; load ignored", buildIndex);
        return;
    }
    pending = i;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    op->target = Find(name);
    if (op->target < 0) {
        Log::Error("scene \"{}\" is not in the build; load ignored", name);
        // This operation never joins the queue, so it is done at once and completed is not raised
        // for it.
        op->done = true;
        return op;
    }
    op->framesLeft = std::max(1, asyncLoadFrames);
    async.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    const int i = FindIndex(buildIndex);
    if (i < 0) {
        Log::Error("no scene has build index {}; load ignored", buildIndex);
        auto op = std::make_shared<AsyncOperation>();
        op->done = true;
        return op;
    }
    return LoadSceneAsync(registry[size_t(i)].name);
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    out.reserve(loaded.size() + 1);
    for (const auto& s : loaded)
        out.push_back(s.get());
    out.push_back(persistent.get());
    return out;
}

void SceneManager::AdvanceAsync() {
    const int total = std::max(1, asyncLoadFrames);
    for (auto& op : async) {
        if (op->done) continue;
        if (op->framesLeft > 0) --op->framesLeft;
        // With 3 frames in total the steps are 0.3, 0.6 and 0.9; the value stays at 0.9 until the
        // scene has loaded.
        op->progress = 0.9f * float(total - op->framesLeft) / float(total);
        // An already pending load goes first; this operation tries again on later calls.
        if (op->framesLeft == 0 && op->allowSceneActivation && pending < 0) pending = op->target;
    }
}

void SceneManager::ApplyPendingLoad() {
    if (pending < 0) return;
    const int entry = pending;
    // Cleared before the load, so a LoadScene call made by a builder or listener is kept for the
    // next ApplyPendingLoad.
    pending = -1;
    DoLoad(entry);
}

void SceneManager::UnloadAll() {
    Engine& e = Engine::Get();
    for (auto& s : loaded) {
        e.NotifySceneUnloading(*s);
        sceneUnloaded.Raise(*s);
        while (!s->roots.empty())
            e.DestroyGameObjectTree(*s->roots.back());
    }
    loaded.clear();
    active = nullptr;
}

Scene& SceneManager::CreateEmptyScene(std::string name) {
    loaded.push_back(std::make_unique<Scene>(std::move(name), -1));
    active = loaded.back().get();
    return *active;
}

void SceneManager::DoLoad(int index) {
    Engine& e = Engine::Get();
    // A copy, because the builder may call Register and so change or move the registry entries.
    const Entry entry = registry[size_t(index)];
    UnloadAll();
    loaded.push_back(std::make_unique<Scene>(entry.name, entry.buildIndex));
    Scene& scene = *loaded.back();
    active = &scene;
    Log::Info("scene \"{}\" loaded", entry.name);
    Scene* previous = e.constructionScene;
    e.constructionScene = &scene;
    e.BeginConstruction();
    if (entry.builder) entry.builder(scene);
    e.constructionScene = previous;
    e.EndConstruction();
    e.NotifySceneLoaded(scene);
    sceneLoaded.Raise(scene);
    // Completion of the asynchronous loads this load satisfies.
    std::vector<std::shared_ptr<AsyncOperation>> finished;
    // Matched by target, so a plain LoadScene of the same scene also completes an asynchronous
    // load whose countdown is over.
    for (auto& op : async)
        if (!op->done && op->target == index && op->framesLeft == 0) finished.push_back(op);
    for (auto& op : finished) {
        op->done = true;
        op->progress = 1.0f;
    }
    // Taken off the list before completed is raised, so a listener may queue another load without
    // disturbing a loop over async.
    std::erase_if(async, [](auto& op) { return op->done; });
    for (auto& op : finished)
        op->completed.Raise();
}

} // namespace engine
