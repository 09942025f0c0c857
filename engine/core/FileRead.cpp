/*
 * Reads a whole regular file within a size cap, and offers two helpers for handling outside text.
 * ReadBoundedFile checks the opened descriptor rather than the path, so the type and size it tests
 * belong to the file it reads. Failures come back as a FileText without text, built by Failure.
 */
#include "engine/core/FileRead.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {
FileText Failure(const std::string& path, std::string_view reason, bool missing = false) {
    FileText out;
    out.error = fmt::format("{}: {}", path, reason);
    out.missing = missing;
    return out;
}
} // namespace

FileText ReadBoundedFile(const std::string& path, std::size_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return Failure(path, std::strerror(errno), errno == ENOENT);
    // Closes the descriptor on every return below, early failures included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return Failure(path, std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return Failure(path, "is a folder, not a file");
    if (!S_ISREG(st.st_mode)) return Failure(path, "is not a regular file");
    if (std::size_t(st.st_size) > maxBytes)
        return Failure(path, fmt::format("is {} bytes, more than the {} allowed", st.st_size, maxBytes));
    std::string data;
    data.resize(std::size_t(st.st_size));
    std::size_t done = 0;
    // Read one byte past the expected size so a file that grew meanwhile is noticed.
    char extra = 0;
    for (;;) {
        char* dst = done < data.size() ? data.data() + done : &extra;
        const std::size_t want = done < data.size() ? data.size() - done : 1;
        const ssize_t n = ::read(fd, dst, want);
        if (n < 0) {
            // A signal interrupted the read before any byte arrived, so it is simply tried again.
            if (errno == EINTR) continue;
            return Failure(path, std::strerror(errno));
        }
        if (n == 0) break;
        if (done >= data.size()) return Failure(path, "changed size while being read");
        done += std::size_t(n);
    }
    // A file that shrank meanwhile ends early; this cuts off the zero bytes left from the first
    // resize.
    data.resize(done);
    FileText out;
    out.text = std::move(data);
    return out;
}

bool JsonNestingWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Brackets inside strings do not count, and a backslash skips the next character so \"
        // does not end the string. Thus [{"a":"]"}] reaches depth 2 and fails only for a maxDepth
        // below 2.
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            // A stray closer cannot push the depth below zero and so hide later nesting.
            if (depth > 0) --depth;
        }
    }
    return true;
}

// The limit covers the quoted part only: 70 characters with a limit of 64 give the first 64 plus
// "... (70 characters)".
std::string QuoteInput(std::string_view input, std::size_t limit) {
    if (input.size() <= limit) return std::string(input);
    return fmt::format("{}... ({} characters)", input.substr(0, limit), input.size());
}

} // namespace engine
