/*
 * Turns argv into Options plus either no error or one message. ParseCommandLine walks the
 * arguments once, stores values as it goes and returns at the first bad one; checks that compare
 * several flags wait until the walk is over, because flags may come in either order. Numbers count
 * only when the whole text is used up, and paths are resolved before they are compared, so two
 * spellings of one file are taken as the same.
 */
#include "app/CommandLine.h"
#include "engine/core/FileRead.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace app {

namespace {
// The whole text must be the number: "1.5s" stops at the s, so r.ptr is not end and the value is
// refused. from_chars takes no leading space or plus sign. On false, out may already hold the part
// that was read.
bool ParseNumber(std::string_view s, double& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}
// T sets the range: a value too big for it gives an error code instead of wrapping, and an
// unsigned T takes no minus sign, so "-1" is refused as a seed.
template <class T> bool ParseInt(std::string_view s, T& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

// Longer than any path the system opens; refused so no message repeats a huge argument.
constexpr std::size_t kMaxPathLength = 4096;
// The --run-for message spells this limit out as 1000000000; change the two together.
constexpr double kMaxRunFor = 1e9;

std::string Quote(std::string_view v) {
    return "'" + engine::QuoteInput(v) + "'";
}

// Where `path` leads, with links and ".." resolved as far as the path exists.
std::filesystem::path Resolved(const std::string& path) {
    namespace fs = std::filesystem;
    // With an error_code these calls report a failure instead of throwing, and either failure
    // falls back to tidying the path as text.
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    if (ec) return fs::path(path).lexically_normal();
    fs::path c = fs::weakly_canonical(p, ec);
    if (ec) c = p.lexically_normal();
    // A trailing slash can leave an empty last element, and "/a/data/" would then not match the
    // start of "/a/data/x.png" in IsWithin, so it is dropped.
    if (c.filename().empty() && c.has_parent_path()) c = c.parent_path();
    return c;
}

// Compares whole path elements, not characters: for the folder /a/data, /a/data/x.png uses up the
// folder's elements and is within, while /a/data2 differs at the third element and is not. The
// folder itself counts as within. Both paths must have gone through Resolved.
bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& folder) {
    auto [f, p] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return f == folder.end();
}

// The data folder is the profile: the save, the preferences, the logs and local records. A
// file the game writes on request may not land among them.
std::string RefuseInsideDataFolder(std::string_view flag, const std::string& path,
                                   const std::string& dataDir) {
    // An empty path means the flag was not given; an empty result means there is nothing to
    // refuse.
    if (path.empty() || !IsWithin(Resolved(path), Resolved(dataDir))) return {};
    return std::string(flag) + ": " + Quote(path) + " is inside the data folder " + Quote(dataDir) +
           ", which holds the profile (save, preferences, logs, analytics); write it elsewhere";
}
} // namespace

// The defaults and choices named here are copies of those in Options and ParseCommandLine, so a
// change there needs one here.
std::string UsageText() {
    return R"(usage: dropcity [flags]
  --headless               run without a window on a simulated clock
  --autoplay               play through boot, main menu and into the city by itself
  --data-dir DIR           where the save file, preferences and logs live
  --seed N                 seed of the random generator (default 1)
  --run-for SECONDS        stop after this many seconds (simulated when headless)
  --frames N               stop after N frames
  --screenshot FILE        write a PNG of the last frame (with --frames)
  --width W --height H     window or screenshot size (default 1280 x 720)
  --ads fill|nofill|offline   how the advert stand-ins behave (default fill)
  --ads-watch full|skip    whether adverts are watched to their end (default full)
  --consent ok|error|never how the consent stand-in answers (default ok)
  --remote-config FILE     remote configuration served from this file
  --record FILE            record frame times and device events
  --replay FILE            replay a recording headless
  --input-script FILE      apply a timed list of device events headless
  --help                   this text
)";
}

// A variable that is set but empty counts as unset. With neither variable the folder is relative
// to the working directory.
std::string DefaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/dropcity";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/dropcity";
    return "./dropcity-data";
}

// When error is set, options holds just what was read up to that point, so look at error first. A
// flag given twice keeps its last value, and --help does not end the walk: a bad flag after it is
// still an error.
ParseResult ParseCommandLine(int argc, char** argv) {
    ParseResult r;
    Options& o = r.options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        // The lambda holds i by reference, so taking the value also moves the loop past it. The
        // next argument is taken whatever it looks like: "--seed --headless" fails because
        // "--headless" is not a number.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                r.error = std::string(flag) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        auto path = [&](std::string& out) {
            std::string_view v;
            if (!value(v)) return false;
            if (v.empty()) {
                r.error = std::string(flag) + ": the path is empty";
                return false;
            }
            // Checked before the path is stored, and the message gives the length as well as the
            // quoted text.
            if (v.size() > kMaxPathLength) {
                r.error = std::string(flag) + ": a path of " + std::to_string(v.size()) +
                          " characters is longer than any this system opens: " + Quote(v);
                return false;
            }
            out = std::string(v);
            return true;
        };
        // The match is exact, case included, so the code that applies these options can compare
        // against the same few words.
        auto choice = [&](std::string& out, std::initializer_list<std::string_view> allowed) {
            std::string_view v;
            if (!value(v)) return false;
            for (auto a : allowed)
                if (a == v) {
                    out = std::string(v);
                    return true;
                }
            r.error = std::string(flag) + ": unknown value " + Quote(v);
            return false;
        };
        std::string_view v;
        if (flag == "--help" || flag == "-h")
            o.help = true;
        else if (flag == "--headless")
            o.headless = true;
        else if (flag == "--autoplay")
            o.autoplay = true;
        else if (flag == "--data-dir") {
            if (!path(o.dataDir)) return r;
        } else if (flag == "--seed") {
            if (!value(v)) return r;
            // The comma sets the message first and then yields r as the value returned.
            if (!ParseInt(v, o.seed)) return r.error = "--seed: not a whole number: " + Quote(v), r;
        } else if (flag == "--run-for") {
            if (!value(v)) return r;
            double s = 0;
            // from_chars also reads "inf" and "nan"; neither is a length of run.
            if (!ParseNumber(v, s) || !std::isfinite(s) || s < 0 || s > kMaxRunFor)
                return r.error = "--run-for: not a number of seconds from 0 to 1000000000: " + Quote(v), r;
            o.runFor = s;
        } else if (flag == "--frames") {
            if (!value(v)) return r;
            int n = 0;
            // Zero is a valid count, and differs from leaving the flag out, which keeps o.frames
            // empty.
            if (!ParseInt(v, n) || n < 0) return r.error = "--frames: not a frame count: " + Quote(v), r;
            o.frames = n;
        } else if (flag == "--width" || flag == "--height") {
            if (!value(v)) return r;
            int n = 0;
            // n is an int, so a huge value already fails in ParseInt; the bounds then turn away
            // the likes of 0, -5 and 20000. The message repeats both bounds.
            if (!ParseInt(v, n) || n < 16 || n > 16384)
                return r.error = std::string(flag) + ": not a size from 16 to 16384: " + Quote(v), r;
            (flag == "--width" ? o.width : o.height) = n;
        } else if (flag == "--screenshot") {
            if (!path(o.screenshot)) return r;
        } else if (flag == "--record") {
            if (!path(o.record)) return r;
        } else if (flag == "--replay") {
            if (!path(o.replay)) return r;
        } else if (flag == "--input-script") {
            if (!path(o.inputScript)) return r;
        } else if (flag == "--remote-config") {
            if (!path(o.remoteConfig)) return r;
        } else if (flag == "--ads") {
            if (!choice(o.ads, {"fill", "nofill", "offline"})) return r;
        } else if (flag == "--ads-watch") {
            if (!choice(o.adsWatch, {"full", "skip"})) return r;
        } else if (flag == "--consent") {
            if (!choice(o.consent, {"ok", "error", "never"})) return r;
        } else {
            r.error = "unknown flag " + Quote(flag);
            return r;
        }
    }
    // Filled in before the checks below, which need a real folder to compare with; the default
    // folder goes through them too.
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
    std::error_code ec;
    // A folder that does not exist yet passes; what is refused is an existing path of another
    // kind.
    if (std::filesystem::exists(o.dataDir, ec) && !std::filesystem::is_directory(o.dataDir, ec))
        return r.error = "--data-dir: " + Quote(o.dataDir) + " is not a folder", r;
    // This has to follow the loop: --record may stand before the --data-dir it is checked against.
    // The second check runs only if the first found nothing, so its message is not overwritten.
    r.error = RefuseInsideDataFolder("--record", o.record, o.dataDir);
    if (r.error.empty()) r.error = RefuseInsideDataFolder("--screenshot", o.screenshot, o.dataDir);
    if (!r.error.empty()) return r;
    // The resolved paths are compared, so "run.rec" and "./run.rec" are caught as one file.
    if (!o.record.empty())
        for (const std::string* input : {&o.replay, &o.inputScript})
            if (!input->empty() && Resolved(*input) == Resolved(o.record))
                return r.error = "--record: " + Quote(o.record) + " is the file read as input", r;
    return r;
}

} // namespace app
