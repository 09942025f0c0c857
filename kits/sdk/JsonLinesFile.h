#pragma once
// An append-only file of one record per line. Each line goes down in a single write, and a
// line cut short by a crash is closed before the next one, so every later line reads whole.
// The file rotates at a size (x, x.1, x.2), so local records stay small.
#include "engine/core/RotatingFile.h"
#include <mutex>
#include <string>
#include <string_view>

namespace sdk {

class JsonLinesFile {
public:
    explicit JsonLinesFile(std::string path, std::size_t maxBytes = engine::FileRotation::kMaxBytes)
        : file(std::move(path), maxBytes) {}
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    // Appends `line` (no newline inside) and a newline. False, with a log line, on failure.
    bool Append(std::string_view line);
    const std::string& Path() const { return file.Path(); }

private:
    engine::RotatingFile file;
    std::mutex mutex;
    bool reportedFailure = false;
};

} // namespace sdk
