/*
 * Checks the pixels, drops their alpha, encodes them as a PNG in memory and writes the result to
 * disk, giving a reason on failure.
 */
#include "app/window/Screenshot.h"
#include "engine/core/AtomicFile.h"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace app {

namespace {
// The encoder may call this several times with pieces of the file, so each is added to the end of
// the string passed as context.
void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}
} // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    // Later loops index by width and height, so the buffer must match them exactly: 2 x 2 pixels
    // need 16 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        error = "no image to write";
        return false;
    }
    std::vector<std::uint8_t> rgb(size_t(width) * size_t(height) * 3);
    for (size_t i = 0, n = size_t(width) * size_t(height); i < n; ++i)
        for (int c = 0; c < 3; ++c)
            rgb[i * 3 + size_t(c)] = rgba[i * 4 + size_t(c)];
    std::string png;
    if (!stbi_write_png_to_func(Append, &png, width, height, 3, rgb.data(), width * 3)) {
        error = "the PNG encoder failed";
        return false;
    }
    if (!engine::WriteFileAtomic(path, png)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace app
