#pragma once
// Plays the game in a window: SDL events in, engine frames and GL drawing out, until the player
// quits or the run's frame or time budget ends; then writes the screenshot, if one was asked for.
#include "app/CommandLine.h"
#include <optional>

namespace app {

// The exit code of the run, or nullopt when no window could be opened (the reason is logged)
// so the caller can run headless instead.
std::optional<int> RunWindowed(const Options& options);

} // namespace app
