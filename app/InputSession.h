#pragma once
// Wires --record, --replay and --input-script to the engine's input. Files are read before the
// engine starts, so a bad one stops the run with a message naming what is wrong; a replay also
// sets up the engine it runs in (seed, screen, clock, the recorded profile files).
#include "app/CommandLine.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputScript.h"
#include <optional>
#include <string>

namespace engine {
class Engine;
struct EngineConfig;
} // namespace engine

namespace app {

class InputSession {
public:
    // False, with `error` set, for an unreadable or malformed file, flags that cannot go
    // together, or a data folder a replay may not write into.
    bool Prepare(const Options& options, engine::EngineConfig& config, std::string& error);
    // Starts the recorder and the sources; call before the first frame.
    bool Attach(engine::Engine& engine, std::string& error);
    // How many frames a replay runs; nothing when there is no replay.
    std::optional<int> ReplayFrames() const;

    // The data-folder files a recording carries, so its replay starts from the same profile.
    static const std::vector<std::string>& ProfileFiles();

private:
    std::string recordPath;
    std::optional<engine::InputRecording> recording;
    std::optional<engine::InputScript> script;
    int replayFrames = -1;
};

} // namespace app
