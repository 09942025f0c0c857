// A frame of a steady scene: 10 000 updating components and 10 000 routines waiting on
// seconds. Also counts heap allocations per frame after warm-up (the goal is zero).
#include "bench/support/HeapCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include <benchmark/benchmark.h>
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

std::unique_ptr<Engine> MakeScene() {
    EngineConfig cfg;
    cfg.logToStderr = false;
    auto e = std::make_unique<Engine>(std::move(cfg));
    e->GetScenes().CreateEmptyScene("Bench");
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

} // namespace

BENCHMARK_MAIN();
