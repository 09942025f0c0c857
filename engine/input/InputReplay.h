#pragma once
// Plays a recording back headless: the recorded seed, screen and calendar, every frame on its
// recorded clock reading, and each frame's device events.
#include "engine/input/InputRecording.h"
#include "engine/input/InputSource.h"
#include <memory>

namespace engine {

class Engine;
struct EngineConfig;

class InputReplay : public InputSource {
public:
    explicit InputReplay(InputRecording recording) : recording(std::move(recording)) {}

    // Seed, screen and a simulated clock that starts where the recording did; call on the
    // config before the engine is made.
    static void Configure(const InputRecording& recording, EngineConfig& config);
    // Writes the recorded data files into `dataDir`, which must hold none of them yet so a
    // replay never overwrites a real profile. False with `error` set otherwise.
    static bool RestoreDataFiles(const InputRecording& recording, const std::string& dataDir,
                                 std::string& error);

    // Call after the engine is made, before its first frame.
    void Start(Engine& engine);
    void Pump(InputSystem& input) override;
    bool Finished() const override { return next >= recording.frames.size(); }
    bool IsReplay() const override { return true; }
    int FrameCount() const { return int(recording.frames.size()); }

private:
    InputRecording recording;
    size_t next = 0;
    bool warnedDrift = false;
};

} // namespace engine
