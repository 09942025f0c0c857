#include "app/CommandLine.h"
#include <charconv>
#include <cstdlib>
#include <string_view>

namespace app {

namespace {
bool ParseNumber(std::string_view s, double& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}
template <class T> bool ParseInt(std::string_view s, T& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}
} // namespace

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

std::string DefaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/dropcity";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/dropcity";
    return "./dropcity-data";
}

ParseResult ParseCommandLine(int argc, char** argv) {
    ParseResult r;
    Options& o = r.options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                r.error = std::string(flag) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        auto choice = [&](std::string& out, std::initializer_list<std::string_view> allowed) {
            std::string_view v;
            if (!value(v)) return false;
            for (auto a : allowed)
                if (a == v) {
                    out = std::string(v);
                    return true;
                }
            r.error = std::string(flag) + ": unknown value '" + std::string(v) + "'";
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
            if (!value(v)) return r;
            o.dataDir = std::string(v);
        } else if (flag == "--seed") {
            if (!value(v)) return r;
            if (!ParseInt(v, o.seed))
                return r.error = "--seed: not a whole number: '" + std::string(v) + "'", r;
        } else if (flag == "--run-for") {
            if (!value(v)) return r;
            double s = 0;
            if (!ParseNumber(v, s) || s < 0)
                return r.error = "--run-for: not a number of seconds: '" + std::string(v) + "'", r;
            o.runFor = s;
        } else if (flag == "--frames") {
            if (!value(v)) return r;
            int n = 0;
            if (!ParseInt(v, n) || n < 0)
                return r.error = "--frames: not a frame count: '" + std::string(v) + "'", r;
            o.frames = n;
        } else if (flag == "--width" || flag == "--height") {
            if (!value(v)) return r;
            int n = 0;
            if (!ParseInt(v, n) || n < 16 || n > 16384)
                return r.error = std::string(flag) + ": not a size: '" + std::string(v) + "'", r;
            (flag == "--width" ? o.width : o.height) = n;
        } else if (flag == "--screenshot") {
            if (!value(v)) return r;
            o.screenshot = std::string(v);
        } else if (flag == "--record") {
            if (!value(v)) return r;
            o.record = std::string(v);
        } else if (flag == "--replay") {
            if (!value(v)) return r;
            o.replay = std::string(v);
        } else if (flag == "--input-script") {
            if (!value(v)) return r;
            o.inputScript = std::string(v);
        } else if (flag == "--remote-config") {
            if (!value(v)) return r;
            o.remoteConfig = std::string(v);
        } else if (flag == "--ads") {
            if (!choice(o.ads, {"fill", "nofill", "offline"})) return r;
        } else if (flag == "--ads-watch") {
            if (!choice(o.adsWatch, {"full", "skip"})) return r;
        } else if (flag == "--consent") {
            if (!choice(o.consent, {"ok", "error", "never"})) return r;
        } else {
            r.error = "unknown flag '" + std::string(flag) + "'";
            return r;
        }
    }
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
    return r;
}

} // namespace app
