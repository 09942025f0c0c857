#pragma once
// An append-only file of lines that rotates at a size: x becomes x.1, x.1 becomes x.2, and the
// oldest goes, so a log or local record stays small however long the game is played. Not
// synchronised: the owner serialises its calls.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

namespace FileRotation {
inline constexpr std::size_t kMaxBytes = 4u << 20;
inline constexpr int kKeep = 3; // the file and its two older copies
} // namespace FileRotation

// Shifts path.(keep-2) to path.(keep-1), …, path to path.1, dropping the oldest. False, with
// `error` set, when a rename fails (the files keep their names from that point on).
bool RotateFiles(const std::string& path, int keep, std::string& error);

class RotatingFile {
public:
    explicit RotatingFile(std::string path, std::size_t maxBytes = FileRotation::kMaxBytes,
                          int keep = FileRotation::kKeep);
    ~RotatingFile();
    RotatingFile(const RotatingFile&) = delete;
    RotatingFile& operator=(const RotatingFile&) = delete;

    // Opens for appending without waiting on a pipe; regular files only. A last line cut short
    // by a crash is ended first, so every later line reads whole.
    bool Open(std::string& error);
    // Writes `bytes` in one go, rotating first when they would take the file past its size.
    // False when they were not written; the file is then closed so the next Append starts on
    // a fresh line. `error` is also set, with true, when only the rotation failed.
    bool Append(std::string_view bytes, std::string& error);
    void Close();
    bool IsOpen() const { return fd >= 0; }
    const std::string& Path() const { return path; }

private:
    std::string path;
    std::size_t maxBytes;
    std::size_t limit; // rotate past this size; raised for a while after a failed rotation
    int keep;
    int fd = -1;
    std::size_t size = 0;
};

} // namespace engine
