#pragma once
// Times our step beside the bare library's step of the same scene, one after the other in
// each iteration, and reports `ratio` (ours / bare), `allocs_per_frame` (our heap allocations
// per step) and our cost per unit in microseconds under `perUnit`.
#include "bench/support/HeapCounter.h"
#include <benchmark/benchmark.h>
#include <chrono>

namespace bench {

template <class Ours, class Bare>
void RunSideBySide(benchmark::State& state, int& frame, int units, const char* perUnit, Ours&& ours,
                   Bare&& bare) {
    using Clock = std::chrono::steady_clock;
    double ourSeconds = 0, bareSeconds = 0;
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = HeapAllocations();
        const auto t0 = Clock::now();
        ours(frame);
        const auto t1 = Clock::now();
        allocations += HeapAllocations() - before;
        bare(frame);
        const auto t2 = Clock::now();
        ourSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++frame;
    }
    const double steps = double(state.iterations());
    state.counters["ratio"] = bareSeconds > 0 ? ourSeconds / bareSeconds : 0;
    state.counters["allocs_per_frame"] = double(allocations) / steps;
    state.counters[perUnit] = ourSeconds / steps / units * 1e6;
}

} // namespace bench
