#pragma once
// Durable file writes: a temporary file of a name no one else uses, flush, fsync, rename, then
// fsync of the folder, so a crash leaves either the old file or the new one. Also the keeping
// of files set aside, so a bad file is never lost to a later one.
#include <optional>
#include <string>

namespace engine {

bool WriteFileAtomic(const std::string& path, const std::string& contents);
// As above; the file being replaced, when there is one, first takes the name `previousPath`
// (replacing what was there), and `path` exists at every moment where the folder allows it.
bool WriteFileAtomic(const std::string& path, const std::string& contents, const std::string& previousPath);
// A bounded read (FileRead.h) with the largest cap; prefer ReadBoundedFile with the kind's cap.
std::optional<std::string> ReadFile(const std::string& path);
bool FileExists(const std::string& path);
bool MakeDirectories(const std::string& path);
// Renames `path` to `aside`, replacing whatever was at `aside`.
bool MoveAside(const std::string& path, const std::string& aside);
// Renames `path` to the first free name of `asideBase`, `asideBase.1`, `asideBase.2`, ...
// (never replacing one), then removes the oldest (lowest numbered) until `keep` remain. The
// name used, or nothing (with a log line) when the rename failed.
std::optional<std::string> MoveAsideNumbered(const std::string& path, const std::string& asideBase,
                                             int keep = 10);

} // namespace engine
