/*
 * Appends records to one file descriptor while keeping its own byte count, so the size check needs
 * no system call. Append closes and renames the file first when the record would pass the limit,
 * then reopens if nothing is open. A failed write also closes the file, which sends the next
 * Append through Open and its repair of an unfinished last line.
 */
#include "engine/core/RotatingFile.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {
bool WriteAll(int fd, const char* data, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, data, n);
        if (w < 0) {
            // A signal came before any byte was written, so the same bytes are tried again.
            if (errno == EINTR) continue;
            return false;
        }
        data += w;
        n -= std::size_t(w);
    }
    return true;
}
} // namespace

bool RotateFiles(const std::string& path, int keep, std::string& error) {
    // With no older copies to keep, the file is simply removed; one that is already missing counts
    // as success.
    if (keep < 2) {
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            error = fmt::format("cannot remove {}: {}", path, std::strerror(errno));
            return false;
        }
        return true;
    }
    auto name = [&](int i) { return i == 0 ? path : fmt::format("{}.{}", path, i); };
    // Oldest first, so no copy is overwritten before it has moved. With keep 3, x.1 replaces x.2,
    // then x becomes x.1; names that do not exist yet are skipped.
    for (int i = keep - 2; i >= 0; --i) {
        const std::string from = name(i), to = name(i + 1);
        if (::rename(from.c_str(), to.c_str()) != 0 && errno != ENOENT) {
            error = fmt::format("cannot rename {} to {}: {}", from, to, std::strerror(errno));
            return false;
        }
    }
    return true;
}

RotatingFile::RotatingFile(std::string p, std::size_t maxBytes, int keep)
    : path(std::move(p)), maxBytes(maxBytes), limit(maxBytes), keep(keep) {}

RotatingFile::~RotatingFile() {
    Close();
}

void RotatingFile::Close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

bool RotatingFile::Open(std::string& error) {
    Close();
    // Read access too, to look at the last byte.
    const int f = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (f < 0) {
        error = fmt::format("cannot open {}: {}", path, std::strerror(errno));
        return false;
    }
    struct stat st {};
    if (::fstat(f, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = fmt::format("cannot open {}: it is not a regular file", path);
        ::close(f);
        return false;
    }
    ::fcntl(f, F_SETFL, O_APPEND);
    fd = f;
    size = std::size_t(st.st_size);
    char last = '\n';
    if (size > 0 && ::pread(fd, &last, 1, off_t(size) - 1) == 1 && last != '\n') {
        if (!WriteAll(fd, "\n", 1)) {
            error = fmt::format("cannot write to {}: {}", path, std::strerror(errno));
            Close();
            return false;
        }
        ++size;
    }
    return true;
}

bool RotatingFile::Append(std::string_view bytes, std::string& error) {
    // An empty file takes a record of any size. With a limit of 100 and 90 bytes written, 20 more
    // rotate and 10 more still fit.
    if (fd >= 0 && size > 0 && size + bytes.size() > limit) {
        // Close leaves size alone, and the failure branch below still needs it.
        Close();
        if (RotateFiles(path, keep, error)) {
            limit = maxBytes;
        } else {
            // Records go on in the full file; the rotation is tried again a size later.
            limit = size + maxBytes;
        }
    }
    if (fd < 0) {
        std::string openError;
        if (!Open(openError)) {
            error = std::move(openError);
            return false;
        }
    }
    if (!WriteAll(fd, bytes.data(), bytes.size())) {
        error = fmt::format("cannot write to {}: {}", path, std::strerror(errno));
        Close();
        return false;
    }
    size += bytes.size();
    return true;
}

} // namespace engine
