#pragma once
// A recorded session: what a replay needs to end in the same state. The text form:
//   dropcity-input-recording 1
//   seed 7
//   screen 1920 1080
//   date 1798761600          calendar at the start (seconds, as DateTime::ToUnix; 1970 to 9999)
//   start 0                  clock reading the first frame's delta is measured from
//   file prefs.json 57       a data-folder file as it was at the start: byte count, newline,
//   <57 bytes>               the bytes, newline
//   frames
//   f 0.016666666666666666   a frame: the clock reading (its delta is the step from the last)
//   key down w               its device events, one a line (see DeviceEventText.h)
//   screen 1280 720          the screen size changed before this frame
//   pause 1                  the application was paused (1) or resumed (0)
#include "engine/input/DeviceEvent.h"
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct RecordedFrame {
    double clock = 0;
    int screenWidth = 0, screenHeight = 0; // 0: unchanged
    int paused = -1;                       // -1: unchanged
    std::vector<DeviceEvent> events;
};

struct InputRecording {
    using DataFile = std::pair<std::string, std::string>; // path in the data folder, contents

    std::uint64_t seed = 1;
    int screenWidth = 1920, screenHeight = 1080;
    std::int64_t date = 0;
    double startClock = 0;
    std::vector<DataFile> files;
    std::vector<RecordedFrame> frames;

    std::string FormatHeader() const;
    static std::string FormatFrame(const RecordedFrame& frame);
    // A last line cut short (the recording process died mid-write) is dropped with a warning
    // in `warning`; anything else malformed is an error naming the line.
    static std::optional<InputRecording> Parse(std::string_view text, std::string& error,
                                               std::string& warning);

    // A path a recording may name inside the data folder: relative, no "." or ".." parts.
    static bool IsSafeDataPath(std::string_view path);
    // The files of `dataDir` among `paths` that exist, with their contents.
    static std::vector<DataFile> ReadDataFiles(const std::string& dataDir,
                                               const std::vector<std::string>& paths);
};

} // namespace engine
