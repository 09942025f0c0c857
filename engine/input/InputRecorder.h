#pragma once
// Writes a recording as the session runs: the header at once, then each frame's clock
// reading, screen and pause changes and device events, flushed every frame so a crash keeps
// everything up to it.
#include "engine/input/InputRecording.h"
#include <cstdio>
#include <memory>

namespace engine {

class Engine;

class InputRecorder {
public:
    // Call before the first recorded frame. Null, with `error` set, when the file cannot be
    // written.
    static std::unique_ptr<InputRecorder> Create(const std::string& path, Engine& engine,
                                                 std::vector<InputRecording::DataFile> files,
                                                 std::string& error);
    InputRecorder(std::string path, std::FILE* file) : path(std::move(path)), file(file) {}
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    void WriteFrame(Engine& engine, const std::vector<DeviceEvent>& events);
    int Frames() const { return frames; }
    const std::string& Path() const { return path; }

private:
    bool Write(const std::string& text);

    std::string path;
    std::FILE* file;
    int frames = 0;
    int width = 0, height = 0;
    bool paused = false;
    RecordedFrame scratch;
};

} // namespace engine
