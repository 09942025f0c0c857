#pragma once
// Plays the game in a window: platform events in, engine frames and GL drawing out, until the
// player quits or the run's frame or time budget ends; then writes the screenshot, if one was
// asked for.
#include "app/CommandLine.h"
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

enum class OpenFailure {
    NoWindow,   // no display, no GL 3.3: the game can still run headless
    BadSession, // an input file or flag the run cannot start with
};

class WindowClient {
public:
    struct Impl;
    // Where the last frame's time went, in milliseconds.
    struct FrameTimes {
        double total = 0;
        double engine = 0;  // the engine's frame without the drawing
        double draw = 0;    // issuing the GL work of the frame
        double present = 0; // showing it: the blit and the swap, where the GPU work is waited for
    };

    // Opens the window and the renderer and starts the engine on the boot scene; null with the
    // reason (and its kind in `failure`) when no window can be made or the run's input files
    // are bad.
    static std::unique_ptr<WindowClient> Open(const Options& options, std::string& error,
                                              OpenFailure* failure = nullptr);
    explicit WindowClient(std::unique_ptr<Impl> impl); // made by Open
    ~WindowClient();

    engine::Engine& Engine();
    // One frame: events, the engine's frame, the picture shown. False once the game quits.
    bool Step();
    const FrameTimes& LastFrame() const;
    // Steps until the game quits or the options' budget ends, then finishes the run.
    int Run();

private:
    std::unique_ptr<Impl> impl;
};

// The exit code of the run (2 for bad input files), or nullopt when no window could be opened
// (the reason is logged) so the caller can run headless instead.
std::optional<int> RunWindowed(const Options& options);

} // namespace app
