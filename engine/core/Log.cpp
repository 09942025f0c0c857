/*
 * Formats log lines and sends them to stderr, the rotating file and the listeners. The static
 * helpers go through Emit, which picks the current engine's log or falls back to plain stderr.
 * Write holds one recursive mutex across all three outputs, so lines from different threads do not
 * mix and a listener may log again. LogCapture is such a listener, storing lines for as long as it
 * lives.
 */
#include "engine/core/Log.h"
#include "engine/core/Engine.h"
#include <cstdio>

namespace engine {

namespace {
const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

// The result may point into storage, so storage must outlive it. A message of 20000 characters
// keeps its first 16384 and gains a note giving 20000 as the full length, which makes the result
// slightly longer than the limit.
std::string_view Cut(std::string_view message, std::string& storage) {
    if (message.size() <= Log::kMaxMessage) return message;
    storage =
        fmt::format("{} [... {} characters in all]", message.substr(0, Log::kMaxMessage), message.size());
    return storage;
}
} // namespace

Log::~Log() = default;

void Log::OpenFile(const std::string& path, std::size_t maxBytes) {
    std::lock_guard<std::recursive_mutex> lock(mutex);
    file = std::make_unique<RotatingFile>(path, maxBytes);
    // A new file starts a new failure streak. If opening fails, the flag is set so that Write does
    // not report the same streak again.
    reportedFileError = false;
    std::string error;
    if (!file->Open(error)) {
        std::fprintf(stderr, "[warning] log file: %s\n", error.c_str());
        reportedFileError = true;
    }
}

void Log::Write(LogLevel level, std::string_view message) {
    std::string cut;
    message = Cut(message, cut);
    std::lock_guard<std::recursive_mutex> lock(mutex);
    const std::string line = fmt::format("[{}] {}\n", LevelName(level), message);
    if (toStderr) std::fwrite(line.data(), 1, line.size(), stderr);
    if (file) {
        std::string error;
        file->Append(line, error);
        // One report a streak, on stderr: the file is what failed.
        if (!error.empty() && !reportedFileError)
            std::fprintf(stderr, "[warning] log file: %s\n", error.c_str());
        // A successful append clears the flag, so a later failure is reported afresh.
        reportedFileError = !error.empty();
    }
    // Listeners get the cut message without level prefix or newline, and run with the mutex held,
    // so a slow one delays other threads that log.
    for (size_t i = 0; i < listeners.size(); ++i)
        listeners[i].second(level, message);
}

int Log::AddListener(Listener listener) {
    // Ids count up from 1 and are not reused after removal.
    std::lock_guard<std::recursive_mutex> lock(mutex);
    listeners.emplace_back(nextListener, std::move(listener));
    return nextListener++;
}

void Log::RemoveListener(int id) {
    std::lock_guard<std::recursive_mutex> lock(mutex);
    std::erase_if(listeners, [id](const auto& l) { return l.first == id; });
}

void Log::Emit(LogLevel level, std::string_view message) {
    if (Engine* e = Engine::Current()) {
        e->GetLog().Write(level, message);
    } else {
        std::string cut;
        message = Cut(message, cut);
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
    }
}

LogCapture::LogCapture() {
    id = Engine::Get().GetLog().AddListener(
        [this](LogLevel, std::string_view line) { lines.emplace_back(line); });
}

LogCapture::~LogCapture() {
    if (Engine* e = Engine::Current()) e->GetLog().RemoveListener(id);
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

int LogCapture::Count(std::string_view fragment) const {
    // Lines are appended under the log's mutex, possibly by other threads, so counting takes the
    // same one. With no engine the lock stays empty.
    std::unique_lock<std::recursive_mutex> lock;
    if (Engine* e = Engine::Current()) lock = std::unique_lock<std::recursive_mutex>(e->GetLog().mutex);
    int n = 0;
    for (const auto& l : lines)
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

} // namespace engine
