/*
 * Carries the recording flags from the command line into the running engine in two steps. Prepare
 * reads and parses the input files and sets up the config while no engine is needed yet; Attach
 * then hands the parsed results to the engine's InputSystem. Between the two they wait in the
 * optional members, which Attach empties, so Prepare has to come first and its false must stop the
 * run.
 */
#include "app/InputSession.h"
#include "engine/core/Engine.h"
#include "engine/core/FileRead.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputReplay.h"
#include "engine/input/InputSystem.h"

namespace app {

// The names are relative to the data folder. The list is built once, so the reference stays valid.
const std::vector<std::string>& InputSession::ProfileFiles() {
    // The backup too: a run that starts from it must replay from it.
    static const std::vector<std::string> files = {"prefs.json", "Save/save", "Save/save.bak"};
    return files;
}

// The clashes between flags are tested before a file is opened, so they are reported even if the
// recording cannot be read.
bool InputSession::Prepare(const Options& o, engine::EngineConfig& config, std::string& error) {
    recordPath = o.record;
    if (!o.replay.empty()) {
        if (!o.inputScript.empty()) {
            error = "--replay and --input-script cannot go together: the recording holds all the input";
            return false;
        }
        if (o.autoplay) {
            error = "--replay and --autoplay cannot go together: the recording holds the autoplay's input";
            return false;
        }
        const engine::FileText file = engine::ReadBoundedFile(o.replay, engine::FileCap::kInput);
        if (!file) {
            error = "cannot read the recording " + file.error;
            return false;
        }
        std::string warning;
        // Parse gives nothing on failure and puts the reason in error, which then gets the file's
        // name in front. A warning is logged and the replay goes on.
        recording = engine::InputRecording::Parse(*file.text, error, warning);
        if (!recording) {
            error = o.replay + ": " + error;
            return false;
        }
        if (!warning.empty()) engine::Log::Warning("{}: {}", o.replay, warning);
        // The profile files go back first; if that fails, the config has not yet been set up for
        // the replay.
        if (!engine::InputReplay::RestoreDataFiles(*recording, config.dataDir, error)) return false;
        engine::InputReplay::Configure(*recording, config);
        engine::Log::Info("replaying {} frames of {} with seed {}", recording->frames.size(), o.replay,
                          recording->seed);
    }
    if (!o.inputScript.empty()) {
        const engine::FileText file = engine::ReadBoundedFile(o.inputScript, engine::FileCap::kInput);
        if (!file) {
            error = "cannot read the input script " + file.error;
            return false;
        }
        script = engine::InputScript::Parse(*file.text, error);
        if (!script) {
            error = o.inputScript + ": " + error;
            return false;
        }
    }
    return true;
}

bool InputSession::Attach(engine::Engine& e, std::string& error) {
    engine::InputSystem& input = e.GetSystem<engine::InputSystem>();
    if (!recordPath.empty()) {
        // The recorder takes the profile files as they stand now, so Attach must run before the
        // game changes them.
        auto recorder = engine::InputRecorder::Create(
            recordPath, e, engine::InputRecording::ReadDataFiles(e.DataDir(), ProfileFiles()), error);
        if (!recorder) return false;
        input.SetRecorder(std::move(recorder));
    }
    if (recording) {
        auto replay = std::make_unique<engine::InputReplay>(std::move(*recording));
        // Moving out of an optional leaves it engaged, so it is reset by hand; otherwise a second
        // Attach would add an emptied replay.
        recording.reset();
        replay->Start(e);
        // Read before the move below, after which replay is null.
        replayFrames = replay->FrameCount();
        input.AddSource(std::move(replay));
    }
    if (script) {
        input.AddSource(std::make_unique<engine::InputScript>(std::move(*script)));
        script.reset();
    }
    return true;
}

std::optional<int> InputSession::ReplayFrames() const {
    // -1 stands for no replay, and also holds until Attach has run. A recording of zero frames
    // gives 0, not nothing.
    if (replayFrames < 0) return std::nullopt;
    return replayFrames;
}

} // namespace app
