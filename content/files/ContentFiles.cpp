/*
 * Works out the content folder afresh on every call, so ContentFile repeats the whole search, log
 * messages included. A failed search is logged and not returned as an error: the caller still gets
 * a path.
 */
#include "content/files/ContentFiles.h"
#include "engine/core/Log.h"
#include <array>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace content {

namespace {

namespace fs = std::filesystem;

bool IsFolder(const fs::path& p) {
    std::error_code ec;
    // The error_code overload does not throw; a path that cannot be examined counts as no folder.
    return fs::is_directory(p, ec);
}

fs::path ExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) {
        // Copied first, because current_path reuses ec and would overwrite the reason.
        const std::string why = ec ? ec.message() : "no path";
        fs::path cwd = fs::current_path(ec);
        engine::Log::Error("cannot tell where the executable is ({}); looking for content from {}", why,
                           cwd.string());
        return cwd;
    }
    return exe.parent_path();
}

} // namespace

std::string ContentDirectory() {
    // A variable set to an empty string counts as unset.
    if (const char* dir = std::getenv(kContentDirVariable); dir && *dir) {
        if (IsFolder(dir)) return dir;
        engine::Log::Error("{}={} is not a folder; looking beside the executable", kContentDirVariable, dir);
    }
    const fs::path here = ExecutableFolder();
    const std::array<fs::path, 2> candidates{here / "content",
                                             here / ".." / "share" / "dropcity" / "content"};
    for (const fs::path& c : candidates)
        if (IsFolder(c)) return c.lexically_normal().string();
    engine::Log::Error("no content folder beside {} (content/ or ../share/dropcity/content); set {}",
                       here.string(), kContentDirVariable);
    // With nothing found, the first candidate comes back, so a later open fails on a meaningful
    // path.
    return candidates.front().lexically_normal().string();
}

std::string ContentFile(std::string_view name) {
    return (fs::path(ContentDirectory()) / name).string();
}

} // namespace content
