/*
 * Drives the game frame by frame: each frame advances time, runs posted callbacks, fixed steps,
 * first starts, updates, routines and rendering, then destroys queued objects and applies scene
 * loads. Components enter through ComponentWentLive, which puts them in the live list, the hook
 * lists and the start queue, and leave through ComponentWentDead or ComponentGone. Hooks may
 * change these lists while they are being walked, so a removal only nulls its entry and
 * CompactLive closes the gaps late in the frame. Queued awakes wait for the outermost construction
 * batch to close.
 */
#include "engine/core/Engine.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/ErrorPolicy.h"
#include "engine/core/Transform.h"
#include <algorithm>

namespace engine {

Engine* Engine::current = nullptr;

Engine::Engine(EngineConfig cfg) : config(std::move(cfg)), random(config.seed) {
    if (current) {
        std::fprintf(stderr, "[error] a second engine was created while one is running\n");
        std::abort();
    }
    current = this;
    ObjectTable::current = &objects;
    log.SetStderr(config.logToStderr);
    clock = config.clock ? std::move(config.clock)
                         : (config.headless
                                ? std::unique_ptr<Clock>(std::make_unique<SimulatedClock>(config.frameStep))
                                : std::unique_ptr<Clock>(std::make_unique<WallClock>()));
    lastReal = clock->RealSeconds();
    if (!config.dataDir.empty()) {
        MakeDirectories(config.dataDir);
        log.OpenFile(config.dataDir + "/log.txt");
        prefs.Open(config.dataDir + "/prefs.json");
    }
    assets = std::make_unique<Assets>();
    live.reserve(4096);
    for (auto& list : hookLists)
        list.reserve(1024);
    startQueue.reserve(1024);
    startWork.reserve(1024);
    destroyQueue.reserve(256);
    destroyWork.reserve(256);
    awakeQueue.reserve(256);
}

Engine::~Engine() {
    for (size_t i = 0; i < live.size(); ++i)
        if (Component* c = live[i]) GuardHook(*c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    scenes.UnloadAll();
    Scene& p = scenes.PersistentScene();
    // Takes the last root afresh each time, because destroy hooks may add or remove roots. The
    // loop relies on each call taking its root out of the scene.
    while (!p.roots.empty())
        DestroyGameObjectTree(*p.roots.back());
    routines.StopEverything();
    prefs.SaveIfDirty();
    assets.reset();
    // No hook runs from here on. Newest first, each forgotten before it goes, so a system's
    // destructor may still find the older systems it subscribed to.
    for (auto& h : schedule)
        h.entries.clear();
    while (!systems.empty()) {
        std::unique_ptr<EngineSystem> last = std::move(systems.back());
        systems.pop_back();
        // After the pop, the size equals the index of the system taken out: with three systems it
        // is 2, and the entry holding 2 goes. FindSystem then returns null for a system whose
        // destructor is running.
        std::erase_if(systemIndex, [n = systems.size()](const auto& entry) { return entry.second == n; });
        last.reset();
    }
    for (auto it = staticResets.rbegin(); it != staticResets.rend(); ++it)
        (*it)();
    staticResets.clear();
    ObjectTable::current = nullptr;
    // Members are destroyed after this body, so a component that goes with them finds no engine
    // and skips ComponentGone.
    current = nullptr;
}

Engine& Engine::Get() {
    if (!current) {
        std::fprintf(stderr, "[error] the engine was used before it was created\n");
        std::abort();
    }
    return *current;
}

void Engine::SetScreenSize(int w, int h) {
    config.screenWidth = std::max(1, w);
    config.screenHeight = std::max(1, h);
}

void Engine::RegisterStaticReset(std::function<void()> reset) {
    staticResets.push_back(std::move(reset));
}

void Engine::PostToMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(postMutex);
    posted.push_back(std::move(fn));
}

void Engine::SetPaused(bool p) {
    if (paused == p) return;
    paused = p;
    // A paused application may be killed without warning: keep preferences on disk.
    if (p) prefs.SaveIfDirty();
    const size_t n = live.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = live[i]) GuardHook(*c, "OnApplicationPause", [c, p] { c->OnApplicationPause(p); });
    pauseChanged.Raise(p);
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames && !quitRequested; ++i)
        Frame();
}

void Engine::RunFor(double seconds) {
    const double end = clock->RealSeconds() + seconds;
    // The small tolerance absorbs rounding: 1 second in steps of 1/60 stays at 60 frames even if
    // the sum lands just under the end.
    while (!quitRequested && clock->RealSeconds() < end - 1e-9)
        Frame();
}

void Engine::Frame() {
    AdvanceTime();

    Phase(FramePhase::Input);
    {
        // Only the swap holds the lock. A callback may therefore post again without deadlock, and
        // what it posts runs next frame.
        std::unique_lock<std::mutex> lock(postMutex);
        postedWork.swap(posted);
    }
    for (auto& fn : postedWork)
        fn();
    postedWork.clear();
    RunSystems(SystemHook::Input);

    Phase(FramePhase::FixedSteps);
    RunFixedSteps();

    Phase(FramePhase::Start);
    RunStarts();

    Phase(FramePhase::Update);
    RunFrameHook(FrameHook::Update);

    Phase(FramePhase::Routines);
    routines.RunPass(false);

    Phase(FramePhase::PostUpdate);
    RunSystems(SystemHook::PostUpdate);

    Phase(FramePhase::LateUpdate);
    RunFrameHook(FrameHook::LateUpdate);

    Phase(FramePhase::Render);
    RunSystems(SystemHook::PreRender);
    RunSystems(SystemHook::Render);
    RunFrameHook(FrameHook::OnGUI);

    Phase(FramePhase::EndOfFrame);
    routines.RunPass(true);
    RunSystems(SystemHook::EndOfFrame);

    Phase(FramePhase::Destroy);
    RunDestroys();

    Phase(FramePhase::SceneLoad);
    scenes.AdvanceAsync();
    scenes.ApplyPendingLoad();
    CompactLive();
    prefs.SaveIfDirty();
}

void Engine::Schedule(EngineSystem& system, const SystemPlaces& places) {
    for (size_t h = 0; h < places.size(); ++h) {
        if (places[h] == kNoPlace) continue;
        HookSchedule& hs = schedule[h];
        auto at = std::upper_bound(hs.entries.begin(), hs.entries.end(), places[h],
                                   [](int p, const Scheduled& e) { return p < e.priority; });
        // Taken before the insert, which invalidates the iterator. Say priorities 10 and 30 are
        // scheduled and 30 is running at cursor 1: a new 20 lands at index 1 and pushes 30 to 2,
        // so the cursor follows and 30 is not run twice. A new 40 lands past the cursor and still
        // gets its turn.
        const size_t index = size_t(at - hs.entries.begin());
        hs.entries.insert(at, Scheduled{places[h], &system});
        // A system created by an earlier one of a running hook waits for the next run; one
        // placed after the running entry still runs in this one.
        if (hs.running && index <= hs.cursor) ++hs.cursor;
    }
}

std::vector<EngineSystem*> Engine::SystemsAt(SystemHook hook) const {
    std::vector<EngineSystem*> out;
    for (const Scheduled& e : schedule[size_t(hook)].entries)
        out.push_back(e.system);
    return out;
}

// The cursor lives in the schedule rather than in a local, so Schedule can shift it when a system
// is added mid-run. An inner run of the same hook would reset that cursor, hence the refusal.
template <class F> void Engine::ForSystemsAt(SystemHook hook, F&& call) {
    HookSchedule& hs = schedule[size_t(hook)];
    if (hs.running) {
        Log::Error("system hook {} was run from inside itself; the inner run is skipped", int(hook));
        return;
    }
    hs.running = true;
    for (hs.cursor = 0; hs.cursor < hs.entries.size(); ++hs.cursor)
        call(*hs.entries[hs.cursor].system);
    hs.running = false;
}

void Engine::RunSystems(SystemHook hook) {
    switch (hook) {
    case SystemHook::Input:
        return ForSystemsAt(hook, [](EngineSystem& s) { s.OnInput(); });
    case SystemHook::FixedStep:
        return ForSystemsAt(hook, [](EngineSystem& s) { s.OnFixedStep(); });
    case SystemHook::PostUpdate:
        return ForSystemsAt(hook, [](EngineSystem& s) { s.OnPostUpdate(); });
    case SystemHook::PreRender:
        return ForSystemsAt(hook, [](EngineSystem& s) { s.OnPreRender(); });
    case SystemHook::Render:
        return ForSystemsAt(hook, [](EngineSystem& s) { s.OnRender(); });
    case SystemHook::EndOfFrame:
        return ForSystemsAt(hook, [](EngineSystem& s) { s.OnEndOfFrame(); });
    case SystemHook::SceneLoaded:
    case SystemHook::SceneUnloading:
        Log::Error("scene hooks run with the scene they concern (Engine::NotifyScene*)");
        return;
    }
}

void Engine::NotifySceneLoaded(Scene& scene) {
    ForSystemsAt(SystemHook::SceneLoaded, [&](EngineSystem& s) { s.OnSceneLoaded(scene); });
}

void Engine::NotifySceneUnloading(Scene& scene) {
    ForSystemsAt(SystemHook::SceneUnloading, [&](EngineSystem& s) { s.OnSceneUnloading(scene); });
}

void Engine::AdvanceTime() {
    clock->Tick();
    const double real = clock->RealSeconds();
    const double unscaled = std::max(0.0, real - lastReal);
    lastReal = real;
    time.realtime = real;
    time.unscaledDeltaTime = unscaled;
    time.unscaledTime += unscaled;
    // The cap comes before the scale: after a 2 second hitch, with a maximum of 0.1 and a scale of
    // 0.5, game time moves 0.05 while unscaledTime moves the full 2.
    time.deltaTime = std::min(unscaled, time.maximumDeltaTime) * time.timeScale;
    time.time += time.deltaTime;
    ++time.frameCount;
}

void Engine::RunFixedSteps() {
    time.fixedAccumulator += time.deltaTime;
    // From an empty accumulator and a step of 0.02, a frame of 0.05 runs two steps and carries
    // 0.01 into the next frame. The tolerance lets a sum that rounding left just short count as a
    // full step. fixedDeltaTime must stay above zero for the loop to end.
    while (time.fixedAccumulator >= time.fixedDeltaTime - 1e-12) {
        time.fixedAccumulator -= time.fixedDeltaTime;
        time.fixedTime += time.fixedDeltaTime;
        time.inFixedStep = true;
        RunFrameHook(FrameHook::FixedUpdate);
        RunSystems(SystemHook::FixedStep);
        time.inFixedStep = false;
    }
}

void Engine::RunStarts() {
    // Start hooks that bring up new components fill startQueue, not the list being walked, so
    // those starts wait for the next frame.
    startWork.swap(startQueue);
    for (size_t i = 0; i < startWork.size(); ++i) {
        Component* c = startWork[i];
        if (!c) continue;
        c->queuedStart = false;
        // A component disabled before its turn is dropped here and queued again when it next goes
        // live. started is set before the hook, so Start runs once at most.
        if (c->live && !c->started) {
            c->started = true;
            GuardHook(*c, "Start", [c] { c->Start(); });
        }
    }
    startWork.clear();
}

void Engine::RunDestroys() {
    // Destroy hooks may queue more objects, and the outer loop takes those in the same frame. A
    // null Ref means the object already went, for example with its parent earlier in the batch.
    while (!destroyQueue.empty()) {
        destroyWork.swap(destroyQueue);
        for (auto& r : destroyWork)
            if (Object* o = r.Get()) DestroyNow(*o);
        destroyWork.clear();
    }
}

void Engine::RunFrameHook(FrameHook hook) {
    // Components going live meanwhile join at the end and wait for the next frame.
    const std::vector<Component*>& list = hookLists[size_t(hook)];
    // A component disabled mid-pass has its entry nulled and is skipped; enabled again, it lands
    // past n and loses the rest of this pass. Fixed steps come before the start phase, so the
    // started test keeps FixedUpdate from reaching a component ahead of its Start.
    const size_t n = list.size();
    switch (hook) {
    case FrameHook::FixedUpdate:
        for (size_t i = 0; i < n; ++i)
            if (Component* c = list[i]; c && c->started)
                GuardHook(*c, "FixedUpdate", [c] { c->FixedUpdate(); });
        break;
    case FrameHook::Update:
        for (size_t i = 0; i < n; ++i)
            if (Component* c = list[i]; c && c->started) GuardHook(*c, "Update", [c] { c->Update(); });
        break;
    case FrameHook::LateUpdate:
        for (size_t i = 0; i < n; ++i)
            if (Component* c = list[i]; c && c->started)
                GuardHook(*c, "LateUpdate", [c] { c->LateUpdate(); });
        break;
    case FrameHook::OnGUI:
        for (size_t i = 0; i < n; ++i)
            if (Component* c = list[i]; c && c->started) GuardHook(*c, "OnGUI", [c] { c->OnGUI(); });
        break;
    }
}

void Engine::CompactLive() {
    if (!liveHoles) return;
    size_t w = 0;
    for (size_t r = 0; r < live.size(); ++r) {
        // Slides survivors down in order and rewrites their indices: A, null, B becomes A, B, and
        // B's liveIndex goes from 2 to 1. Frame does this after its passes over the lists, which
        // count on fixed positions.
        if (Component* c = live[r]) {
            c->liveIndex = int(w);
            live[w++] = c;
        }
    }
    live.resize(w);
    for (size_t h = 0; h < hookLists.size(); ++h) {
        std::vector<Component*>& list = hookLists[h];
        w = 0;
        for (size_t r = 0; r < list.size(); ++r) {
            if (Component* c = list[r]) {
                c->hookIndex[h] = int(w);
                list[w++] = c;
            }
        }
        list.resize(w);
    }
    liveHoles = false;
}

// Needs a live component, since a liveIndex of -1 would index far outside the list. Nulling keeps
// the other indices valid for a loop in progress.
void Engine::Forget(Component& c) {
    live[size_t(c.liveIndex)] = nullptr;
    c.liveIndex = -1;
    for (size_t h = 0; h < hookLists.size(); ++h) {
        if (c.hookIndex[h] < 0) continue;
        hookLists[h][size_t(c.hookIndex[h])] = nullptr;
        c.hookIndex[h] = -1;
    }
    liveHoles = true;
}

void Engine::ComponentWentLive(Component& c) {
    if (!c.receivesCallbacks) {
        c.awoken = true;
        return;
    }
    GameObject& g = *c.gameObject;
    if (g.isAsset || !g.activeInHierarchy) return;
    if (!c.awoken) {
        // Set before the hook so a nested call from inside Awake cannot run it again.
        c.awoken = true;
        GuardHook(c, "Awake", [&c] { c.Awake(); });
        if (!g.activeInHierarchy || c.destroyRequested) {
            // Routines started by the creation hook end with an owner that never went live.
            routines.StopAll(c);
            return;
        }
    }
    // Awake runs even on a disabled component, which stops here. live is tested again because an
    // Awake that switches the component off and on has already brought it live through SetEnabled.
    if (!c.enabled || c.live) return;
    c.live = true;
    c.liveIndex = int(live.size());
    live.push_back(&c);
    for (size_t h = 0; h < hookLists.size(); ++h) {
        if (!(c.frameHooks & (1u << h))) continue;
        c.hookIndex[h] = int(hookLists[h].size());
        hookLists[h].push_back(&c);
    }
    if (!c.started && !c.queuedStart) {
        c.queuedStart = true;
        startQueue.push_back(&c);
    }
    GuardHook(c, "OnEnable", [&c] { c.OnEnable(); });
}

void Engine::ComponentWentDead(Component& c) {
    if (!c.live) return;
    // Cleared before the hook, so a nested call from inside OnDisable returns at once.
    c.live = false;
    Forget(c);
    routines.StopAll(c);
    GuardHook(c, "OnDisable", [&c] { c.OnDisable(); });
}

void Engine::ComponentGone(Component& c) {
    if (c.routineCount > 0) routines.StopAll(c);
    if (c.live) {
        Forget(c);
        c.live = false;
    }
    // The queues hold raw pointers, so the entry must go before the memory does. It is nulled, not
    // erased, because RunStarts may be walking startWork at this moment.
    if (c.queuedStart) {
        for (auto& q : startQueue)
            if (q == &c) q = nullptr;
        for (auto& q : startWork)
            if (q == &c) q = nullptr;
        c.queuedStart = false;
    }
}

void Engine::QueueAwake(GameObject& g) {
    if (g.awakePending) return;
    g.awakePending = true;
    awakeQueue.emplace_back(&g);
}

void Engine::BeginConstruction() {
    ++constructionDepth;
}

void Engine::EndConstruction() {
    if (--constructionDepth > 0) return;
    while (!awakeQueue.empty()) {
        // The list is local because a hook may open and close its own batch, which drains
        // awakeQueue in a nested call before that EndConstruction returns.
        std::vector<Ref<GameObject>> work;
        work.swap(awakeQueue);
        for (auto& r : work) {
            GameObject* g = r.Get();
            if (!g) continue;
            g->awakePending = false;
            if (!g->activeInHierarchy || g->isAsset) continue;
            for (size_t k = 0; k < g->components.size() && g->activeInHierarchy; ++k)
                ComponentWentLive(*g->components[k]);
        }
    }
}

void Engine::QueueDestroy(Object& o) {
    if (o.destroyRequested) return;
    o.destroyRequested = true;
    destroyQueue.emplace_back(&o);
}

void Engine::DestroyNow(Object& o) {
    if (auto* g = dynamic_cast<GameObject*>(&o)) {
        DestroyGameObjectTree(*g);
        return;
    }
    if (auto* t = dynamic_cast<Transform*>(&o)) {
        DestroyGameObjectTree(t->GetGameObject());
        return;
    }
    if (auto* c = dynamic_cast<Component*>(&o)) {
        GameObject& g = c->GetGameObject();
        ComponentWentDead(*c);
        // OnDestroy is paired with Awake: a component that was never awoken gets neither.
        if (c->awoken && c->receivesCallbacks && !g.isAsset)
            GuardHook(*c, "OnDestroy", [c] { c->OnDestroy(); });
        auto& comps = g.components;
        auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == c; });
        if (it != comps.end()) {
            // Moved out before the erase, so the destructor, which calls ComponentGone, runs once
            // the list is whole again.
            std::unique_ptr<Component> dying = std::move(*it);
            comps.erase(it);
        }
        return;
    }
    Log::Warning("cannot destroy \"{}\": only game objects and components are destroyed", o.Name());
}

void Engine::DestroyGameObjectTree(GameObject& g) {
    // Disable hooks over the subtree, then destroy hooks, then the memory.
    auto disableAll = [this](auto& self, GameObject& node) -> void {
        node.destroyRequested = true;
        for (size_t i = 0; i < node.components.size(); ++i)
            ComponentWentDead(*node.components[i]);
        for (size_t i = 0; i < node.children.size(); ++i)
            self(self, *node.children[i]);
    };
    disableAll(disableAll, g);
    // By now the whole subtree is disabled but still in memory, so a destroy hook can reach other
    // objects in it.
    auto destroyHooks = [](auto& self, GameObject& node) -> void {
        for (size_t i = 0; i < node.components.size(); ++i) {
            Component& c = *node.components[i];
            if (c.awoken && c.receivesCallbacks && !node.isAsset)
                GuardHook(c, "OnDestroy", [&c] { c.OnDestroy(); });
        }
        for (size_t i = 0; i < node.children.size(); ++i)
            self(self, *node.children[i]);
    };
    destroyHooks(destroyHooks, g);
    // Holds the tree until the function returns, after it has left its parent's or scene's list.
    // The caller must not touch g afterwards.
    std::unique_ptr<GameObject> owned;
    if (g.parent) {
        auto& list = g.parent->children;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &g; });
        if (it != list.end()) {
            owned = std::move(*it);
            list.erase(it);
        }
    } else if (g.scene) {
        owned = g.scene->Release(g);
    }
    // An object that no owner holds (an asset copy) is deleted by its owner.
}

} // namespace engine
