#pragma once
// The dropcity command line: every flag, its value and its validation.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    bool autoplay = false;
    std::string dataDir;
    std::uint64_t seed = 1;
    std::optional<double> runFor; // simulated seconds headless, wall seconds in a window
    std::optional<int> frames;
    std::string screenshot;
    std::string ads = "fill";      // fill | nofill | offline
    std::string adsWatch = "full"; // full | skip
    std::string record;
    std::string replay;
    std::string inputScript;
    std::string remoteConfig;
    std::string consent = "ok"; // ok | error | never
    int width = 1280;
    int height = 720;
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error; // empty on success
};

ParseResult ParseCommandLine(int argc, char** argv);
std::string UsageText();
// $XDG_DATA_HOME/dropcity, else ~/.local/share/dropcity.
std::string DefaultDataDir();

} // namespace app
