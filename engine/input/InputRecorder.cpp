/*
 * Writes a session to disk while it runs. Create opens and checks the file, remembers the screen
 * size and pause state, and writes the header. WriteFrame then appends one block a frame, noting
 * only what differs from the remembered state. Both go through Write, which closes the file at the
 * first failure; from then on `file` is null and further frames are skipped.
 */
#include "engine/input/InputRecorder.h"
#include "engine/core/Engine.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

std::unique_ptr<InputRecorder> InputRecorder::Create(const std::string& path, Engine& engine,
                                                     std::vector<InputRecording::DataFile> files,
                                                     std::string& error) {
    // Opened without truncating or waiting on a pipe, and emptied only once it is known to be a
    // plain file with no other name (a hard link to a profile file would be destroyed with it).
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        error = fmt::format("cannot write the recording \"{}\": {}", path, std::strerror(errno));
        return nullptr;
    }
    struct stat st {};
    const char* refusal = nullptr;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        refusal = "it is not a regular file";
    else if (st.st_nlink > 1)
        refusal = "the file has other names (hard links) that would be overwritten with it";
    else if (::ftruncate(fd, 0) != 0)
        refusal = std::strerror(errno);
    std::FILE* f = refusal ? nullptr : ::fdopen(fd, "wb");
    // With no `refusal` it was fdopen that failed, and errno holds its reason. No FILE owns the
    // descriptor yet, so it has to be closed by hand.
    if (!f) {
        error = fmt::format("cannot write the recording \"{}\": {}", path,
                            refusal ? refusal : std::strerror(errno));
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, 0);
    // From here the recorder owns `f`. If the header cannot be written, Write has already closed
    // it and the destructor finds null.
    auto r = std::make_unique<InputRecorder>(path, f);
    InputRecording header;
    header.seed = engine.Config().seed;
    // The size is kept in the recorder as well, so the first frame writes a screen line only if
    // the size has changed since the header.
    header.screenWidth = r->width = engine.ScreenWidth();
    header.screenHeight = r->height = engine.ScreenHeight();
    header.date = engine.GetClock().Now().ToUnix();
    header.startClock = engine.LastClockReading();
    header.files = std::move(files);
    r->paused = engine.IsPaused();
    if (!r->Write(header.FormatHeader())) {
        error = fmt::format("cannot write the recording \"{}\"", path);
        return nullptr;
    }
    return r;
}

InputRecorder::~InputRecorder() {
    if (!file) return;
    std::fclose(file);
    Log::Info("recorded {} frames to {}", frames, path);
}

bool InputRecorder::Write(const std::string& text) {
    if (!file) return false;
    // The flush is part of the test because fwrite may only fill a buffer; a full disk can first
    // show up in fflush.
    if (std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0) return true;
    // The game goes on without its recording rather than stopping.
    Log::Error("recording to {} stopped after {} frames: {}", path, frames, std::strerror(errno));
    std::fclose(file);
    file = nullptr;
    return false;
}

void InputRecorder::WriteFrame(Engine& engine, const std::vector<DeviceEvent>& events) {
    if (!file) return;
    scratch.clock = engine.GetTime().realtime;
    // `scratch` is reused, so the last frame's size must be cleared to 0, "unchanged". Going from
    // 1920x1080 to 1280x720 sets 1280 and 720 for one frame, and the next is back to 0.
    scratch.screenWidth = scratch.screenHeight = 0;
    if (engine.ScreenWidth() != width || engine.ScreenHeight() != height) {
        width = scratch.screenWidth = engine.ScreenWidth();
        height = scratch.screenHeight = engine.ScreenHeight();
    }
    // Pausing gives 1 on the frame where it is first seen, resuming gives 0, and frames without a
    // change give -1, which writes no line.
    scratch.paused = engine.IsPaused() != paused ? int(engine.IsPaused()) : -1;
    paused = engine.IsPaused();
    scratch.events = events;
    if (Write(InputRecording::FormatFrame(scratch))) ++frames;
}

} // namespace engine
