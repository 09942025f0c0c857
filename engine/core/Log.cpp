#include "engine/core/Log.h"
#include "engine/core/Engine.h"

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
} // namespace

Log::~Log() {
    if (file) std::fclose(file);
}

void Log::OpenFile(const std::string& path) {
    std::lock_guard<std::recursive_mutex> lock(mutex);
    if (file) std::fclose(file);
    file = std::fopen(path.c_str(), "a");
    if (!file) std::fprintf(stderr, "[warning] cannot open log file %s\n", path.c_str());
}

void Log::Write(LogLevel level, std::string_view message) {
    std::lock_guard<std::recursive_mutex> lock(mutex);
    if (toStderr) {
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
    }
    if (file) {
        std::fprintf(file, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
        std::fflush(file);
    }
    for (size_t i = 0; i < listeners.size(); ++i)
        listeners[i].second(level, message);
}

int Log::AddListener(Listener listener) {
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
    std::unique_lock<std::recursive_mutex> lock;
    if (Engine* e = Engine::Current()) lock = std::unique_lock<std::recursive_mutex>(e->GetLog().mutex);
    int n = 0;
    for (const auto& l : lines)
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

} // namespace engine
