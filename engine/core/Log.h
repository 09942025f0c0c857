#pragma once
// The debug log: stderr and <data>/log.txt, with listeners so tests can capture lines. Safe to
// write from worker threads: each line is written whole. The file rotates at a size.
#include "engine/core/RotatingFile.h"
#include <cstdio>
#include <fmt/format.h>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    Log() = default;
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void OpenFile(const std::string& path, std::size_t maxBytes = FileRotation::kMaxBytes);
    void SetStderr(bool on) { toStderr = on; }
    void Write(LogLevel level, std::string_view message);
    int AddListener(Listener listener);
    void RemoveListener(int id);

    template <class... A> static void Info(fmt::format_string<A...> f, A&&... a) {
        Emit(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void Warning(fmt::format_string<A...> f, A&&... a) {
        Emit(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void Error(fmt::format_string<A...> f, A&&... a) {
        Emit(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }
    // Routes to the current engine's log, or to stderr when no engine runs.
    static void Emit(LogLevel level, std::string_view message);
    // Longer messages are cut to this many characters, so no input can flood the log.
    static constexpr std::size_t kMaxMessage = 16384;

private:
    friend class LogCapture;
    std::recursive_mutex mutex; // recursive: a listener may log
    std::unique_ptr<RotatingFile> file;
    bool reportedFileError = false;
    bool toStderr = true;
    int nextListener = 1;
    std::vector<std::pair<int, Listener>> listeners;
};

// Collects every line logged while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    const std::vector<std::string>& Lines() const { return lines; }

private:
    int id = 0;
    std::vector<std::string> lines;
};

} // namespace engine
