/*
 * Replaces files by writing a temporary neighbour, flushing it and renaming it over the target,
 * and sets files aside under numbered names. A write passes through CreateTemporary, WriteAll,
 * fsync, the optional KeepPrevious, the rename and SyncFolder, and that order is what makes it
 * survive a crash. Helpers report failure through errno, which the callers read for their log
 * lines and to decide whether to try another name. Temporary names come from one process-wide
 * counter.
 */
#include "engine/core/AtomicFile.h"
#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {
// write() may accept fewer bytes than asked: of 10 bytes it can take 6, and the loop then sends
// the last 4 from offset 6. A signal that interrupts the call only causes a retry.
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

// A rename is durable only once the folder entry reaches the disk. This is best effort: a folder
// that cannot be opened or synced is passed over silently. A bare file name has an empty parent,
// which stands for the current folder.
void SyncFolder(const fs::path& folder) {
    int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

// A name beside `path` that this process has not used; whatever is left at a name from an
// earlier run (a file, a folder) makes the caller move on to the next one.
std::string TemporaryName(const std::string& path) {
    // The process id keeps processes apart and the atomic counter keeps threads apart: process 41
    // writing "a.json" first uses "a.json.tmp.41.0".
    static std::atomic<unsigned> counter{0};
    return path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
}

constexpr int kNameTries = 64;

// Opens a new temporary file beside `path`; -1 (with errno) when none could be made.
int CreateTemporary(const std::string& path, std::string& tmp) {
    for (int i = 0; i < kNameTries; ++i) {
        tmp = TemporaryName(path);
        // O_EXCL makes the open fail on a name that already exists, so nothing there is
        // overwritten. The file sits beside `path` because rename cannot cross file systems.
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // Only a taken name is worth another try; an error such as a missing folder would repeat
        // for each name.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// The file at `path` also takes the name `previous`; `path` itself stays. Where the folder has
// no hard links the file is renamed instead, and `path` is briefly missing.
void KeepPrevious(const std::string& path, const std::string& previous) {
    for (int i = 0; i < kNameTries; ++i) {
        const std::string link = TemporaryName(previous);
        // link() refuses to replace an existing file, so the link is made under a temporary name
        // and then renamed over `previous`, which swaps it in one step.
        if (::link(path.c_str(), link.c_str()) == 0) {
            if (::rename(link.c_str(), previous.c_str()) != 0) {
                Log::Warning("cannot keep {} as {}: {}", path, previous, std::strerror(errno));
                ::unlink(link.c_str());
            }
            return;
        }
        if (errno == ENOENT) return; // nothing to keep
        // Any other error, such as a file system without hard links, goes to the plain rename
        // below.
        if (errno != EEXIST) break;
    }
    if (::rename(path.c_str(), previous.c_str()) != 0 && errno != ENOENT)
        Log::Warning("cannot keep {} as {}: {}", path, previous, std::strerror(errno));
}

// On false, errno EEXIST means the name is taken; MoveAsideNumbered relies on this to choose
// between the next number and giving up.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: the check and the rename are two steps.
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link also counts as a taken name.
    if (fs::exists(fs::symlink_status(to, ec))) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// The number of a kept file: 0 for the base name itself, n for "<base>.n".
std::optional<long> AsideNumber(const std::string& name, const std::string& base) {
    if (name == base) return 0;
    // Requires a dot and at least one character after the base: for base "bad.json", "bad.json.12"
    // gives 12, while "bad.json." and "bad.json.old" give nothing.
    if (name.size() <= base.size() + 1 || name.compare(0, base.size(), base) != 0 || name[base.size()] != '.')
        return std::nullopt;
    const std::string digits = name.substr(base.size() + 1);
    // Nine digits at most keep the value within a long, so stol cannot throw.
    if (digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stol(digits);
}
} // namespace

bool WriteFileAtomic(const std::string& path, const std::string& contents) {
    return WriteFileAtomic(path, contents, std::string());
}

bool WriteFileAtomic(const std::string& path, const std::string& contents, const std::string& previousPath) {
    const fs::path target(path);
    std::error_code ec;
    // The error is not checked here; a folder that could not be made shows up when the temporary
    // file is opened.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string tmp;
    const int fd = CreateTemporary(path, tmp);
    if (fd < 0) {
        Log::Error("cannot write {}: {}", tmp, std::strerror(errno));
        return false;
    }
    // The data must be on disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    if (!WriteAll(fd, contents) || ::fsync(fd) != 0) {
        // Logged before close and unlink, which could change errno.
        Log::Error("cannot write {}: {}", tmp, std::strerror(errno));
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    ::close(fd);
    // Done only after the new contents are flushed, so a failed write leaves both `path` and
    // `previousPath` as they were.
    if (!previousPath.empty()) KeepPrevious(path, previousPath);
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
    // A missing file is an ordinary empty result without a log line; other read failures are
    // logged.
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
    // Judged by the error code, since create_directories returns false for a folder that already
    // exists.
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

std::optional<std::string> MoveAsideNumbered(const std::string& path, const std::string& asideBase,
                                             int keep) {
    const fs::path base(asideBase);
    const fs::path folder = base.has_parent_path() ? base.parent_path() : fs::path(".");
    const std::string baseName = base.filename().string();
    std::vector<std::pair<long, fs::path>> kept;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (auto n = AsideNumber(it->path().filename().string(), baseName)) kept.emplace_back(*n, it->path());
    std::sort(kept.begin(), kept.end());
    // Numbers go on from the highest one found and gaps are not refilled, so a higher number means
    // a later file. With the base name, .1 and .2 present, the next is .3.
    long next = kept.empty() ? 0 : kept.back().first + 1;
    std::optional<std::string> used;
    // Another process can take the name between the scan and the rename; EEXIST then moves on to
    // the next number.
    for (int i = 0; i < kNameTries && !used; ++i, ++next) {
        const std::string name = next == 0 ? asideBase : asideBase + "." + std::to_string(next);
        if (RenameNoReplace(path, name)) {
            used = name;
            kept.emplace_back(next, name);
        } else if (errno != EEXIST) {
            break;
        }
    }
    if (!used) {
        Log::Error("cannot move {} aside to {}: {}", path, asideBase, std::strerror(errno));
        return std::nullopt;
    }
    // The list is still in number order because the new file has the highest one. With four files
    // and `keep` 2, the first two are removed. A `keep` below 1 counts as 1, so the file just
    // moved stays.
    for (size_t i = 0; i + size_t(std::max(keep, 1)) < kept.size(); ++i) {
        fs::remove_all(kept[i].second, ec);
        if (ec) Log::Warning("cannot remove the old {}: {}", kept[i].second.string(), ec.message());
    }
    SyncFolder(folder);
    return used;
}

} // namespace engine
