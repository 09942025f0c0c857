#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// A headless frame of the city after the stage has settled, and the heap allocations each
// frame makes once warm (the goal is none).
#include "content/Content.h"
#include "engine/core/Engine.h"
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <new>

namespace {
std::atomic<long long> allocations{0};
}

void* operator new(std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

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
    const long long before = allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        e.Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(allocations.load() - before) / double(frames);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CityFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
