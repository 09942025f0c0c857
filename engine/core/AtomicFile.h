#pragma once
// Durable file writes: temp file, flush, fsync, rename, then fsync of the folder, so a crash
// leaves either the old file or the new one.
#include <optional>
#include <string>

namespace engine {

bool WriteFileAtomic(const std::string& path, const std::string& contents);
// A bounded read (FileRead.h) with the largest cap; prefer ReadBoundedFile with the kind's cap.
std::optional<std::string> ReadFile(const std::string& path);
bool FileExists(const std::string& path);
bool MakeDirectories(const std::string& path);
// Renames `path` to `aside`, replacing whatever was at `aside`.
bool MoveAside(const std::string& path, const std::string& aside);

} // namespace engine
