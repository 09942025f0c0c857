#pragma once
// A private X server for the client tests: Xvfb on a display number it picks itself, with
// Mesa's software renderer, stopped when the test ends.
#include <string>
#include <sys/types.h>

namespace client_tests {

class XvfbDisplay {
public:
    XvfbDisplay() = default;
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // False with a reason when no server can be started (Xvfb missing, no free display).
    bool Start(std::string& reason);
    // ":N", once started.
    const std::string& Name() const { return name; }
    // Points this process at the server (DISPLAY, software GL).
    void Export() const;

private:
    pid_t pid = -1;
    std::string name;
};

// Runs a command line with the display exported; returns its exit status, output in `log`.
int RunWithDisplay(const XvfbDisplay& display, const std::string& commandLine, std::string& log);

} // namespace client_tests
