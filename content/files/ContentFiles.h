#pragma once
// Where the files the game ships with (settings.json, …) are read at run time, found from the
// running executable rather than from where the sources were: the folder named by the
// DROPCITY_CONTENT_DIR environment variable when set, else content/ beside the executable (a
// portable copy), else ../share/dropcity/content from the executable's folder (an install, and
// the build tree, which stages the files the same way).
#include <string>
#include <string_view>

namespace content {

inline constexpr const char* kContentDirVariable = "DROPCITY_CONTENT_DIR";

std::string ContentDirectory();
std::string ContentFile(std::string_view name);

} // namespace content
