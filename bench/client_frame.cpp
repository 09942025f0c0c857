// Frame time of the city view in the window client at 1280 x 720 with Mesa's software
// renderer: median and 95th percentile over 600 frames, and where the time goes (engine
// frame, issuing the drawing, presenting). Needs a display: run it under `xvfb-run -a`.
#include "app/CommandLine.h"
#include "app/window/FrameStats.h"
#include "app/window/WindowApp.h"
#include "engine/core/Engine.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr int kFrames = 600;
constexpr int kWarmUp = 120; // the city loads and settles

void CityFrame(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    const auto dataDir = std::filesystem::temp_directory_path() / ("dc-bench-" + std::to_string(::getpid()));
    app::Options o;
    o.width = 1280;
    o.height = 720;
    o.frames = kFrames; // no vsync: frames run back to back
    o.dataDir = dataDir.string();
    std::string error;
    auto client = app::WindowClient::Open(o, error);
    if (!client) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    engine::SceneManager& scenes = client->Engine().GetScenes();
    if (scenes.SceneCountInBuild() > 2) scenes.LoadScene(2);
    for (int i = 0; i < kWarmUp; ++i)
        client->Step();
    const std::string scene = scenes.ActiveSceneName();

    app::FrameStats total(kFrames), engineTime(kFrames), draw(kFrames), present(kFrames);
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            client->Step();
            const auto& t = client->LastFrame();
            total.Add(t.total);
            engineTime.Add(t.engine);
            draw.Add(t.draw);
            present.Add(t.present);
        }
    }
    state.counters["median_ms"] = total.Median();
    state.counters["p95_ms"] = total.Percentile(95);
    state.counters["engine_median_ms"] = engineTime.Median();
    state.counters["draw_median_ms"] = draw.Median();
    state.counters["present_median_ms"] = present.Median();
    state.SetLabel(scene);
    client.reset();
    std::filesystem::remove_all(dataDir);
}

} // namespace

BENCHMARK(CityFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
