/*
 * Hands the input system one recorded frame per Pump call while keeping the simulated clock one
 * reading ahead. RestoreDataFiles and Configure prepare the folder and the config, Start sets the
 * clock for frame 0, and Pump then sets it for the frame after the one it plays.
 */
#include "engine/input/InputReplay.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include <cmath>

namespace engine {

void InputReplay::Configure(const InputRecording& r, EngineConfig& config) {
    config.headless = true;
    config.seed = r.seed;
    config.screenWidth = r.screenWidth;
    config.screenHeight = r.screenHeight;
    // The recorded date belongs to startClock, so its whole seconds come off the base before the
    // clock advances: with date 1000 and startClock 12.7 the base is 988, and 988 + 12.7 falls in
    // second 1000 again.
    auto clock =
        std::make_unique<SimulatedClock>(config.frameStep, r.date - std::int64_t(std::floor(r.startClock)));
    clock->Advance(r.startClock);
    config.clock = std::move(clock);
}

bool InputReplay::RestoreDataFiles(const InputRecording& r, const std::string& dataDir, std::string& error) {
    if (r.files.empty()) return true;
    if (dataDir.empty()) {
        error = "the recording holds data files but the replay has no data folder";
        return false;
    }
    // Every path is checked before the first write, so a conflict leaves the folder as it was.
    for (const auto& [path, contents] : r.files)
        if (FileExists(dataDir + "/" + path)) {
            error =
                fmt::format("the data folder {} already holds {}; replay into a new folder so no profile is "
                            "overwritten",
                            dataDir, path);
            return false;
        }
    for (const auto& [path, contents] : r.files) {
        const std::string full = dataDir + "/" + path;
        const size_t slash = full.rfind('/');
        if (!MakeDirectories(full.substr(0, slash)) || !WriteFileAtomic(full, contents)) {
            error = fmt::format("cannot write {}", full);
            return false;
        }
    }
    return true;
}

void InputReplay::Start(Engine& engine) {
    if (recording.frames.empty()) return;
    if (SimulatedClock* c = engine.GetSimulatedClock()) c->SetNextTick(recording.frames[0].clock);
}

void InputReplay::Pump(InputSystem& input) {
    if (Finished()) return;
    Engine& engine = Engine::Get();
    const RecordedFrame& f = recording.frames[next];
    // The match is exact, and a mismatch is reported once while playback goes on.
    if (engine.GetTime().realtime != f.clock && !warnedDrift) {
        warnedDrift = true;
        Log::Warning("replay out of step at frame {}: clock {} where the recording has {}", next,
                     engine.GetTime().realtime, f.clock);
    }
    if (f.screenWidth > 0) engine.SetScreenSize(f.screenWidth, f.screenHeight);
    // A negative value leaves the engine's pause state alone; 1 pauses and other values resume.
    if (f.paused >= 0) engine.SetPaused(f.paused == 1);
    for (const auto& e : f.events)
        input.Queue(e);
    ++next;
    if (next < recording.frames.size())
        if (SimulatedClock* c = engine.GetSimulatedClock()) c->SetNextTick(recording.frames[next].clock);
}

} // namespace engine
