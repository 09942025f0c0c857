#include "engine/core/AtomicFile.h"
#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {
bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

void SyncFolder(const fs::path& folder) {
    int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}
} // namespace

bool WriteFileAtomic(const std::string& path, const std::string& contents) {
    const fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("cannot write {}: {}", tmp, std::strerror(errno));
        return false;
    }
    if (!WriteAll(fd, contents) || ::fsync(fd) != 0) {
        Log::Error("cannot write {}: {}", tmp, std::strerror(errno));
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    ::close(fd);
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        Log::Error("cannot replace {}: {}", path, std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}

std::optional<std::string> ReadFile(const std::string& path) {
    FileText file = ReadBoundedFile(path, FileCap::kAsset);
    if (!file && !file.missing) Log::Error("cannot read {}", file.error);
    return std::move(file.text);
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool MakeDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return !ec;
}

bool MoveAside(const std::string& path, const std::string& aside) {
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        Log::Error("cannot move {} to {}: {}", path, aside, std::strerror(errno));
        return false;
    }
    SyncFolder(fs::path(path).parent_path());
    return true;
}

} // namespace engine
