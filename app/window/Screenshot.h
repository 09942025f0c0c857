#pragma once
// Writes a frame as a PNG: encoded in memory, then written atomically so a failed run never
// leaves half a file where a reviewer or a test expects a picture.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

// `rgba` holds width × height pixels, top row first; alpha is written as opaque.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

} // namespace app
