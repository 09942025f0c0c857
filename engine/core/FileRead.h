#pragma once
// The one reader for files from outside the program (saves, preferences, settings, scripts,
// recordings, remote documents): regular files only, bounded in size, failures named.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Size caps per kind of file; a larger file is refused, never read in part.
namespace FileCap {
inline constexpr std::size_t kSave = 4u << 20;
inline constexpr std::size_t kPrefs = 4u << 20;
inline constexpr std::size_t kSettings = 1u << 20;
inline constexpr std::size_t kRemoteConfig = 1u << 20;
inline constexpr std::size_t kInput = 64u << 20;
inline constexpr std::size_t kAsset = 64u << 20;
} // namespace FileCap

struct FileText {
    std::optional<std::string> text;
    std::string error;    // "<path>: <reason>" when text is absent
    bool missing = false; // the file does not exist (often not an error)
    explicit operator bool() const { return text.has_value(); }
};

// Opens without blocking (a named pipe is refused, not waited on), checks it is a regular file
// no larger than maxBytes, and reads it whole.
[[nodiscard]] FileText ReadBoundedFile(const std::string& path, std::size_t maxBytes);

// True when no array or object in `text` nests deeper than maxDepth. Runs without recursion, so
// it is safe on any input and is checked before a recursive parser sees the text.
[[nodiscard]] bool JsonNestingWithin(std::string_view text, int maxDepth);
inline constexpr int kJsonMaxDepth = 64;

// At most `limit` characters of outside input, for quoting it in a message.
[[nodiscard]] std::string QuoteInput(std::string_view input, std::size_t limit = 64);

} // namespace engine
