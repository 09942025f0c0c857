// A frame of a steady scene: 10 000 updating components and 10 000 routines waiting on
// seconds. Also counts heap allocations per frame after warm-up (the goal is zero), and what
// components without hooks cost: 100 updating components alone, then among 9 900 idle ones.
#include "bench/support/HeapCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

using namespace engine;

class Spinner : public Component {
public:
    float angle = 0;
    void Update() override {
        angle += 90.0f * Time::DeltaTime();
        GetTransform().SetLocalEulerAngles({0, angle, 0});
    }
};

class Blinker : public Component {
public:
    int blinks = 0;
    void Start() override { StartRoutine(Blink()); }
    Routine Blink() {
        for (;;) {
            co_await WaitForSeconds{0.5 + (GetGameObject().Name().size() % 7) * 0.1};
            ++blinks;
        }
    }
};

// A component with state and no per-frame hook, as most props, pickups and markers are.
class Marker : public Component {
public:
    int value = 0;
};

std::unique_ptr<Engine> MakeEngine() {
    EngineConfig cfg;
    cfg.logToStderr = false;
    auto e = std::make_unique<Engine>(std::move(cfg));
    e->GetScenes().CreateEmptyScene("Bench");
    return e;
}

std::unique_ptr<Engine> MakeScene() {
    auto e = MakeEngine();
    for (int i = 0; i < 10000; ++i) {
        GameObject::Create("spinner").AddComponent<Spinner>();
        GameObject::Create("blinker" + std::to_string(i % 13)).AddComponent<Blinker>();
    }
    e->RunFrames(120);
    return e;
}

void BM_SteadyFrame(benchmark::State& state) {
    auto e = MakeScene();
    long long before = bench::HeapAllocations();
    long long frames = 0;
    for (auto _ : state) {
        e->Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(bench::HeapAllocations() - before) / double(frames);
    state.counters["components"] = 20000;
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);

constexpr int kUpdating = 100;
constexpr int kIdle = 9900;

// `kUpdating` spinners spread evenly among `idle` markers.
std::unique_ptr<Engine> MakeIdleScene(int idle) {
    auto e = MakeEngine();
    const int total = kUpdating + idle;
    for (int i = 0; i < total; ++i) {
        if (i % (total / kUpdating) == 0)
            GameObject::Create("spinner").AddComponent<Spinner>();
        else
            GameObject::Create("marker").AddComponent<Marker>();
    }
    e->RunFrames(120);
    return e;
}

double SecondsPerFrame(Engine& e, int frames) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        e.Frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

void BM_UpdatingAlone(benchmark::State& state) {
    auto e = MakeIdleScene(0);
    for (auto _ : state)
        e->Frame();
    state.counters["components"] = kUpdating;
}
BENCHMARK(BM_UpdatingAlone)->Unit(benchmark::kMicrosecond);

// The same spinners among idle markers; idle_ratio is its frame time over theirs alone,
// measured in this run.
void BM_UpdatingAmongIdle(benchmark::State& state) {
    double alone = 0;
    {
        auto e = MakeIdleScene(0);
        alone = SecondsPerFrame(*e, 20000);
    }
    auto e = MakeIdleScene(kIdle);
    long long before = bench::HeapAllocations();
    long long frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        e->Frame();
        ++frames;
    }
    const double among =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(frames);
    state.counters["idle_ratio"] = among / alone;
    state.counters["allocs_per_frame"] = double(bench::HeapAllocations() - before) / double(frames);
    state.counters["components"] = kUpdating + kIdle;
}
BENCHMARK(BM_UpdatingAmongIdle)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
