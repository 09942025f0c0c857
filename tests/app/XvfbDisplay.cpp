/*
 * Starts an Xvfb process, learns its display number through a pipe and stops it when the object is
 * destroyed. The number becomes the name that is later exported to the environment, so a start
 * must succeed before an export or a command run on the display.
 */
#include "tests/app/XvfbDisplay.h"
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace client_tests {

XvfbDisplay::~XvfbDisplay() {
    // The guard matters: kill with a pid of -1 would signal every process this one may signal. The
    // wait after it reaps the child, so no zombie stays behind.
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
}

bool XvfbDisplay::Start(std::string& reason) {
    if (::access("/usr/bin/Xvfb", X_OK) != 0) {
        reason = "Xvfb is not installed (scripts/deps installs the xvfb package)";
        return false;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        reason = "no pipe for Xvfb";
        return false;
    }
    // -displayfd makes the server pick a free display and write its number to the pipe.
    const std::string fd = std::to_string(fds[1]);
    // The string `fd` must outlive the spawn, since the array only points into it. Unfilled slots
    // are null and end the list.
    std::array<const char*, 12> argv{"Xvfb",         "-displayfd", fd.c_str(), "-screen",  "0",
                                     "1920x1080x24", "-nolisten",  "tcp",      "-noreset", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child keeps only the write end, under the same number it was given on the command line.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int rc =
        posix_spawn(&pid, "/usr/bin/Xvfb", &actions, nullptr, const_cast<char**>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        // A failed spawn may leave the pid unspecified, and the destructor must not act on it.
        pid = -1;
        reason = "cannot start Xvfb";
        return false;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (::poll(&p, 1, 10000) > 0) {
        char c = 0;
        // The parent has closed its own write end, so a server that dies early gives end of file
        // here instead of a full wait.
        if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    ::close(fds[0]);
    if (number.empty()) {
        reason = "Xvfb did not report a display";
        return false;
    }
    name = ":" + number;
    return true;
}

void XvfbDisplay::Export() const {
    ::setenv("DISPLAY", name.c_str(), 1);
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    ::unsetenv("WAYLAND_DISPLAY");
}

// Appends to `log` without clearing it. A result of -1 means that the command could not be started
// or did not exit by itself, as when a signal ended it.
int RunWithDisplay(const XvfbDisplay& display, const std::string& commandLine, std::string& log) {
    display.Export();
    const std::string cmd = commandLine + " 2>&1";
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        log.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace client_tests
