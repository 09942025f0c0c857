/*
 * Starts the game from the command line, in a window if possible and headless otherwise. main
 * handles parse errors and help, then tries the window; with no display, or no exit code from the
 * windowed run, it goes on to RunHeadless. That prepares the input, builds the engine, registers
 * content, loads scene 0 and runs for a set length. Exit code 2 reports a bad command line or
 * input that could not be set up.
 */
#include "app/CommandLine.h"
#include "app/InputSession.h"
#include "app/SdkFlags.h"
#include "app/autoplay/AutoplayDirector.h"
#include "app/autoplay/RunAccount.h"
#include "app/window/WindowApp.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include <cstdio>
#include <cstdlib>

namespace {

// A variable that is set but empty counts as no display.
bool HasDisplay() {
    const char* d = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (d && *d) || (w && *w);
}

int RunHeadless(const app::Options& o) {
    engine::EngineConfig cfg;
    cfg.headless = true;
    cfg.dataDir = o.dataDir;
    cfg.seed = o.seed;
    app::InputSession input;
    std::string error;
    // Has to come before the configuration is moved into the engine; Attach follows once the
    // engine exists.
    if (!input.Prepare(o, cfg, error)) {
        std::fprintf(stderr, "dropcity: %s\n", error.c_str());
        return 2;
    }
    engine::Engine eng(std::move(cfg));
    app::ApplySdkFlags(o);
    content::RegisterContent(eng);
    if (!input.Attach(eng, error)) {
        std::fprintf(stderr, "dropcity: %s\n", error.c_str());
        return 2;
    }
    app::AutoplayDirector* director = o.autoplay ? &eng.GetSystem<app::AutoplayDirector>() : nullptr;
    eng.GetScenes().LoadScene(0);
    // The first length given wins: the replay's frames, then the frames option, then seconds, 10
    // by default.
    if (auto frames = input.ReplayFrames())
        eng.RunFrames(*frames);
    else if (o.frames)
        eng.RunFrames(*o.frames);
    else
        eng.RunFor(o.runFor.value_or(10.0));
    engine::Log::Info("headless run ended after {} frames, {:.1f} s", eng.GetTime().frameCount,
                      eng.GetClock().RealSeconds());
    if (director) std::printf("%s", app::DescribeRun(eng, director).c_str());
    return eng.ExitCode();
}

} // namespace

int main(int argc, char** argv) {
    app::ParseResult parsed = app::ParseCommandLine(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "dropcity: %s\n%s", parsed.error.c_str(), app::UsageText().c_str());
        return 2;
    }
    const app::Options& o = parsed.options;
    if (o.help) {
        std::printf("%s", app::UsageText().c_str());
        return 0;
    }
    // A replay runs on the clock it recorded, which only a headless run can follow.
    if (!o.headless && o.replay.empty()) {
        if (HasDisplay()) {
            // An empty result falls through to the headless run.
            if (auto code = app::RunWindowed(o)) return *code;
        } else {
            std::fprintf(stderr, "dropcity: no display found, running headless\n");
        }
    }
    if (!o.screenshot.empty()) std::fprintf(stderr, "dropcity: screenshots need a window; none is written\n");
    return RunHeadless(o);
}
