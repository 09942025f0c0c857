// A headless frame of the city after the stage has settled, and the heap allocations each
// frame makes once warm (the goal is none).
#include "bench/support/HeapCounter.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

void BM_CityFrame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "dropcity-bench-city";
    std::filesystem::remove_all(dir);
    engine::EngineConfig cfg;
    cfg.logToStderr = false;
    cfg.dataDir = dir.string();
    engine::Engine e(std::move(cfg));
    content::RegisterContent(e);
    e.GetScenes().LoadScene("City");
    e.RunFor(10); // the stage sets up, deals its gems and saves
    const long long before = bench::HeapAllocations();
    long long frames = 0;
    for (auto _ : state) {
        e.Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(bench::HeapAllocations() - before) / double(frames);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CityFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
