/*
 * Formats the text of a recording, reads it back, and collects the data files it carries.
 * FormatHeader and FormatFrame write the lines that Parse reads in one forward pass: header lines
 * up to "frames", then frames, with each event line joined to the latest "f" line. File contents
 * are embedded raw behind a byte count, so Parse steps over them by length and not line by line. A
 * change to the format must be made on both sides.
 */
#include "engine/input/InputRecording.h"
#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/input/DeviceEventText.h"
#include <charconv>
#include <fmt/format.h>

namespace engine {

namespace {
constexpr std::string_view kMagic = "dropcity-input-recording";
constexpr int kVersion = 1;
constexpr int kMaxScreen = 16384;
// Calendar dates from 1970 to the end of 9999, and clock readings of up to some thirty years:
// anything past them is no session of ours and would overflow the simulated clock.
constexpr long long kMinDate = 0, kMaxDate = 253402300799;
constexpr double kMaxClock = 1e9;
constexpr std::size_t kMaxErrorText = 240;

// Reads the full unsigned 64-bit range, which the long long of Parse's `integer` helper cannot
// hold. Requiring the end pointer refuses trailing text such as "7x"; from_chars itself refuses a
// sign and reports overflow.
bool ParseSeed(std::string_view text, std::uint64_t& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}
} // namespace

std::string InputRecording::FormatHeader() const {
    std::string out = fmt::format("{} {}\nseed {}\nscreen {} {}\ndate {}\nstart {}\n", kMagic, kVersion, seed,
                                  screenWidth, screenHeight, date, FormatNumber(startClock));
    for (const auto& [path, contents] : files) {
        // The count covers the contents alone, not the newline added after them. Contents of "a",
        // newline, "b" are announced as 3 bytes and take 4 in the recording. Being counted, they
        // may even hold a line that reads "frames".
        out += fmt::format("file {} {}\n", path, contents.size());
        out += contents;
        out += '\n';
    }
    out += "frames\n";
    return out;
}

std::string InputRecording::FormatFrame(const RecordedFrame& f) {
    // The clock line has to come first, because Parse gives the lines after it to the frame it
    // opens.
    std::string out = "f " + FormatNumber(f.clock) + "\n";
    if (f.screenWidth > 0) out += fmt::format("screen {} {}\n", f.screenWidth, f.screenHeight);
    if (f.paused >= 0) out += fmt::format("pause {}\n", f.paused);
    for (const auto& e : f.events) {
        out += FormatDeviceEvent(e);
        out += '\n';
    }
    return out;
}

bool InputRecording::IsSafeDataPath(std::string_view path) {
    // A backslash is a separator on Windows, and a zero byte would end the path early in C calls,
    // so neither may appear.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The `<=` lets a trailing slash be caught: in "a/" the first part ends at 1, `start` becomes
    // 2, equal to the size, and one more round finds an empty part. For "a" it also becomes 2,
    // past the size of 1, and the loop ends.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// A missing file is left out silently, as it did not exist at the start; one that exists but
// cannot be read is logged and left out too. Paths are not checked here, and one that
// IsSafeDataPath refuses would make Parse reject the whole recording.
std::vector<InputRecording::DataFile> InputRecording::ReadDataFiles(const std::string& dataDir,
                                                                    const std::vector<std::string>& paths) {
    std::vector<DataFile> out;
    if (dataDir.empty()) return out;
    for (const auto& p : paths) {
        FileText file = ReadBoundedFile(dataDir + "/" + p, FileCap::kSave);
        if (file)
            out.emplace_back(p, std::move(*file.text));
        else if (!file.missing)
            Log::Error("the recording starts without {}: {}", p, file.error);
    }
    return out;
}

std::optional<InputRecording> InputRecording::Parse(std::string_view text, std::string& error,
                                                    std::string& warning) {
    InputRecording r;
    size_t pos = 0;
    int lineNo = 0;
    std::string_view line;
    bool complete = true; // whether the line just read ended in a newline
    // Moves `line` to the next line and `pos` past its newline. For "a", newline, "b" it gives "a"
    // with `complete` true, then "b" with `complete` false, then returns false. A final newline
    // does not yield an extra empty line.
    auto next = [&]() {
        if (pos >= text.size()) return false;
        const size_t nl = text.find('\n', pos);
        complete = nl != std::string_view::npos;
        const size_t end = complete ? nl : text.size();
        line = text.substr(pos, end - pos);
        pos = complete ? nl + 1 : text.size();
        ++lineNo;
        return true;
    };
    auto fail = [&](const std::string& what) -> std::optional<InputRecording> {
        error = QuoteInput(fmt::format("recording line {}: {}", lineNo, what), kMaxErrorText);
        return std::nullopt;
    };
    // Both bounds are included. `out` may have been written even when the result is false, so it
    // is used only after success.
    auto integer = [&](std::string_view t, long long lo, long long hi, long long& out) {
        return ParseInteger(t, out) && out >= lo && out <= hi;
    };

    if (!next()) return fail("the file is empty");
    {
        auto w = SplitWords(line);
        long long v = 0;
        if (w.size() != 2 || w[0] != kMagic) return fail("not an input recording");
        if (!integer(w[1], 1, 1000000, v) || v != kVersion)
            return fail(
                fmt::format("version {} is not one this build reads ({})", QuoteInput(w[1]), kVersion));
    }
    // The header, up to "frames".
    for (;;) {
        // Header lines may come in any order. A repeated one replaces the earlier value, except
        // "file", which adds another entry, and one left out keeps the default from
        // InputRecording, such as seed 1.
        if (!next()) return fail("the header ends before \"frames\"");
        auto w = SplitWords(line);
        if (w.empty()) continue;
        long long a = 0, b = 0;
        if (w[0] == "frames" && w.size() == 1) break;
        if (w[0] == "seed" && w.size() == 2) {
            if (!ParseSeed(w[1], r.seed))
                return fail(fmt::format("seed \"{}\" is not a whole number", QuoteInput(w[1])));
        } else if (w[0] == "screen" && w.size() == 3) {
            if (!integer(w[1], 1, kMaxScreen, a) || !integer(w[2], 1, kMaxScreen, b))
                return fail("screen takes two sizes in pixels");
            r.screenWidth = int(a), r.screenHeight = int(b);
        } else if (w[0] == "date" && w.size() == 2) {
            if (!integer(w[1], kMinDate, kMaxDate, a))
                return fail(
                    fmt::format("date \"{}\" is not a time in seconds from 1970 to 9999", QuoteInput(w[1])));
            r.date = a;
        } else if (w[0] == "start" && w.size() == 2) {
            if (!ParseNumber(w[1], r.startClock) || r.startClock < 0 || r.startClock > kMaxClock)
                return fail(fmt::format("start \"{}\" is not a clock reading", QuoteInput(w[1])));
        } else if (w[0] == "file" && w.size() == 3) {
            if (!IsSafeDataPath(w[1]))
                return fail(
                    fmt::format("file path \"{}\" leaves the data folder or is malformed", QuoteInput(w[1])));
            // Capping the count at the size of the text keeps the sums below from overflowing.
            if (!integer(w[2], 0, (long long)(text.size()), a))
                return fail(fmt::format("file \"{}\": \"{}\" is not a byte count", QuoteInput(w[1]),
                                        QuoteInput(w[2])));
            // The length is tested first, so the index after it is in range. With `pos` 100 and 57
            // bytes, the text must hold at least 158 bytes and have a newline at index 157.
            if (pos + size_t(a) + 1 > text.size() || text[pos + size_t(a)] != '\n')
                return fail(fmt::format("file \"{}\" is shorter than its {} bytes", QuoteInput(w[1]), a));
            const std::string_view contents = text.substr(pos, size_t(a));
            // The contents bypass next(), so their newlines are counted here to keep later error
            // messages on the right line.
            for (char c : contents)
                if (c == '\n') ++lineNo;
            // Counts the line closed by the newline after the contents; even an empty file takes
            // one.
            ++lineNo;
            r.files.emplace_back(std::string(w[1]), std::string(contents));
            pos += size_t(a) + 1;
        } else {
            return fail(fmt::format("unknown header line \"{}\"", QuoteInput(line)));
        }
    }
    // The frames.
    double last = r.startClock;
    while (next()) {
        // Tested before the line is parsed, because a cut line can still look valid: "f 0.01" left
        // of "f 0.016" would pass with a wrong clock. Frames and events already read are kept.
        if (!complete) {
            // The recorder ends every line, so a line without its end was cut by a crash.
            warning = fmt::format("recording line {} is cut short; the replay ends before it", lineNo);
            break;
        }
        auto w = SplitWords(line);
        if (w.empty()) continue;
        std::string lineError;
        if (w[0] == "f") {
            double clock = 0;
            if (w.size() != 2 || !ParseNumber(w[1], clock) || clock > kMaxClock)
                return fail("a frame line is \"f CLOCK\"");
            // An equal clock is allowed and means a step of zero. The first frame is compared with
            // the header's start reading.
            if (clock < last)
                return fail(fmt::format("clock {} goes back from {}", QuoteInput(w[1]), FormatNumber(last)));
            last = clock;
            r.frames.push_back(RecordedFrame{clock, 0, 0, -1, {}});
            continue;
        }
        if (r.frames.empty()) return fail("an event before the first frame line");
        // The reference holds for this round only; the next "f" line may make the vector move its
        // frames.
        RecordedFrame& f = r.frames.back();
        long long a = 0, b = 0;
        // A screen or pause line with a bad value fails its test and falls through to
        // ParseDeviceEvent, whose `lineError` becomes the message if it refuses the line. A second
        // valid one in the same frame replaces the first.
        if (w[0] == "screen" && w.size() == 3 && integer(w[1], 1, kMaxScreen, a) &&
            integer(w[2], 1, kMaxScreen, b)) {
            f.screenWidth = int(a), f.screenHeight = int(b);
        } else if (w[0] == "pause" && w.size() == 2 && integer(w[1], 0, 1, a)) {
            f.paused = int(a);
        } else if (auto e = ParseDeviceEvent(w, lineError)) {
            f.events.push_back(std::move(*e));
        } else {
            return fail(lineError);
        }
    }
    // A recording whose header is followed by no frames is accepted, with `frames` empty.
    return r;
}

} // namespace engine
