#include "kits/sdk/JsonLinesFile.h"
#include "engine/core/Log.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sdk {

namespace {
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}
} // namespace

JsonLinesFile::~JsonLinesFile() {
    if (fd >= 0) ::close(fd);
}

bool JsonLinesFile::Open() {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        const int reader = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        char last = '\n';
        if (reader >= 0) {
            if (::pread(reader, &last, 1, st.st_size - 1) != 1) last = '\n';
            ::close(reader);
        }
        if (last != '\n' && !WriteAll(fd, "\n", 1)) return false;
    }
    return true;
}

bool JsonLinesFile::Append(std::string_view line) {
    if (line.find('\n') != std::string_view::npos) {
        engine::Log::Error("refused a record for {} that spans lines", path);
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex);
    if (fd < 0 && !Open()) {
        if (!reportedFailure) engine::Log::Error("cannot open {}: {}", path, std::strerror(errno));
        reportedFailure = true;
        if (fd >= 0) ::close(fd);
        fd = -1;
        return false;
    }
    std::string record;
    record.reserve(line.size() + 1);
    record.append(line);
    record.push_back('\n');
    if (!WriteAll(fd, record.data(), record.size())) {
        if (!reportedFailure) engine::Log::Error("cannot write to {}: {}", path, std::strerror(errno));
        reportedFailure = true;
        // Start over on the next line: reopening closes off whatever part got written.
        ::close(fd);
        fd = -1;
        return false;
    }
    reportedFailure = false;
    return true;
}

} // namespace sdk
