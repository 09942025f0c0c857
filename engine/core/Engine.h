#pragma once
// The one engine instance: it owns scenes, objects, time, assets, preferences, the random
// generator, the log and the engine systems. The app creates one; each test creates its own.
// How it meets errors (a throwing hook, a null Ref, bad input) is written in ErrorPolicy.h.
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Clock.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/ErrorPolicy.h"
#include "engine/core/Event.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

struct EngineConfig {
    bool headless = true;
    std::string dataDir; // empty: nothing is written to disk
    std::uint64_t seed = 1;
    double frameStep = 1.0 / 60.0; // simulated clock step, headless
    std::unique_ptr<Clock> clock;  // null: simulated when headless, wall clock otherwise
    bool logToStderr = true;
    int screenWidth = 1920;
    int screenHeight = 1080;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current() { return current; }
    static Engine& Get();

    void Frame();
    void RunFrames(int frames);
    // Runs frames until `seconds` of the clock's real time have passed or Quit was called.
    void RunFor(double seconds);

    TimeState& GetTime() { return time; }
    Clock& GetClock() { return *clock; }
    SimulatedClock* GetSimulatedClock() { return dynamic_cast<SimulatedClock*>(clock.get()); }
    SceneManager& GetScenes() { return scenes; }
    Assets& GetAssets() { return *assets; }
    Prefs& GetPrefs() { return prefs; }
    Random& GetRandom() { return random; }
    Log& GetLog() { return log; }
    RoutineScheduler& GetRoutines() { return routines; }
    ObjectTable& GetObjects() { return objects; }
    const EngineConfig& Config() const { return config; }
    // The clock reading the next frame's delta is measured from; a recording keeps it so the
    // replay's first frame gets the same delta.
    double LastClockReading() const { return lastReal; }
    const std::string& DataDir() const { return config.dataDir; }
    bool IsHeadless() const { return config.headless; }
    int ScreenWidth() const { return config.screenWidth; }
    int ScreenHeight() const { return config.screenHeight; }
    void SetScreenSize(int w, int h);

    // The system of type T, created on first use. Its hooks run at the places SystemOrder
    // (FrameLoop.h) gives it, whenever it was created.
    template <class T> T& GetSystem() {
        static_assert(SystemIsPlaced<T>(),
                      "each hook a system overrides needs exactly one place in SystemOrder "
                      "(engine/core/FrameLoop.h), and it has places only for those hooks");
        auto it = systemIndex.find(std::type_index(typeid(T)));
        if (it != systemIndex.end()) return static_cast<T&>(*systems[it->second]);
        auto s = std::make_unique<T>();
        T& ref = *s;
        systemIndex.emplace(std::type_index(typeid(T)), systems.size());
        systems.push_back(std::move(s));
        Schedule(ref, SystemPlacesOf<T>());
        return ref;
    }
    template <class T> [[nodiscard]] T* FindSystem() {
        auto it = systemIndex.find(std::type_index(typeid(T)));
        return it == systemIndex.end() ? nullptr : static_cast<T*>(systems[it->second].get());
    }
    // In the order they were created.
    const std::vector<std::unique_ptr<EngineSystem>>& Systems() const { return systems; }
    // The systems taking part in `hook`, in the order they run.
    [[nodiscard]] std::vector<EngineSystem*> SystemsAt(SystemHook hook) const;
    // Runs one hook of every system placed there, in table order. The frame calls these; a
    // test may run a hook on its own (the scene hooks go through NotifyScene*).
    void RunSystems(SystemHook hook);
    void NotifySceneLoaded(Scene& scene);
    void NotifySceneUnloading(Scene& scene);

    // Static state outside the object table (class-wide flags, timers) registers its reset
    // here; it runs when this engine is torn down, so tests never leak into each other.
    void RegisterStaticReset(std::function<void()> reset);

    // Safe from any thread; runs on the main thread at the start of the next frame.
    void PostToMainThread(std::function<void()> fn);

    // Observes the frame loop; the engine tests record the phase order with it.
    std::function<void(FramePhase)> phaseObserver;

    bool QuitRequested() const { return quitRequested; }
    int ExitCode() const { return exitCode; }
    void RequestQuit(int code) {
        quitRequested = true;
        exitCode = code;
    }
    bool IsPaused() const { return paused; }
    void SetPaused(bool p);
    // Raised after the components have heard OnApplicationPause; for systems and SDKs.
    Event<bool>& PauseChanged() { return pauseChanged; }

    // Construction batches: objects built inside one run their creation hooks when the
    // outermost batch closes, so a recipe or a scene builder sees a whole tree first.
    void BeginConstruction();
    void EndConstruction();
    bool InConstruction() const { return constructionDepth > 0; }

    // Live-component bookkeeping, used by GameObject and Component. WentLive runs the
    // creation hook (once) and the enable hook; WentDead stops routines and runs the disable
    // hook; Gone forgets a component being deleted without calling any hook.
    void ComponentWentLive(Component& c);
    void ComponentWentDead(Component& c);
    void ComponentGone(Component& c);
    void QueueAwake(GameObject& g);
    void QueueDestroy(Object& o);
    void DestroyNow(Object& o);
    void DestroyGameObjectTree(GameObject& g);
    Scene* constructionScene = nullptr; // where new root objects go while a scene is built

private:
    void Phase(FramePhase p) {
        if (phaseObserver) phaseObserver(p);
    }
    void AdvanceTime();
    void RunFixedSteps();
    void RunStarts();
    void RunDestroys();
    void CompactLive();
    void RunFrameHook(FrameHook hook);
    void Forget(Component& c); // out of the live and hook lists
    void Schedule(EngineSystem& system, const SystemPlaces& places);
    template <class F> void ForSystemsAt(SystemHook hook, F&& call);

    static Engine* current;
    EngineConfig config;
    ObjectTable objects;
    Log log;
    std::unique_ptr<Clock> clock;
    TimeState time;
    Random random;
    Prefs prefs;
    RoutineScheduler routines;
    std::unique_ptr<Assets> assets;
    SceneManager scenes;
    std::vector<std::unique_ptr<EngineSystem>> systems;
    std::unordered_map<std::type_index, size_t> systemIndex;
    struct Scheduled {
        int priority;
        EngineSystem* system;
    };
    struct HookSchedule {
        std::vector<Scheduled> entries; // by priority
        size_t cursor = 0;              // the entry running while `running`
        bool running = false;
    };
    std::array<HookSchedule, kSystemHookCount> schedule;
    std::vector<std::function<void()>> staticResets;

    std::vector<Component*> live;
    // The live components overriding each per-frame hook, in the order they went live.
    std::array<std::vector<Component*>, kFrameHookCount> hookLists;
    bool liveHoles = false;
    std::vector<Component*> startQueue;
    std::vector<Component*> startWork;
    std::vector<Ref<GameObject>> awakeQueue;
    std::vector<Ref<Object>> destroyQueue;
    std::vector<Ref<Object>> destroyWork;
    int constructionDepth = 0;
    double lastReal = 0;

    std::mutex postMutex;
    std::vector<std::function<void()>> posted;
    std::vector<std::function<void()>> postedWork;

    bool quitRequested = false;
    int exitCode = 0;
    bool paused = false;
    Event<bool> pauseChanged;
};

} // namespace engine
