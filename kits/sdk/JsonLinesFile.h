#pragma once
// An append-only file of one record per line. Each line goes down in a single write, and a
// line cut short by a crash is closed before the next one, so every later line reads whole.
#include <mutex>
#include <string>
#include <string_view>

namespace sdk {

class JsonLinesFile {
public:
    explicit JsonLinesFile(std::string path) : path(std::move(path)) {}
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    // Appends `line` (no newline inside) and a newline. False, with a log line, on failure.
    bool Append(std::string_view line);
    const std::string& Path() const { return path; }

private:
    bool Open();

    std::string path;
    std::mutex mutex;
    int fd = -1;
    bool reportedFailure = false;
};

} // namespace sdk
