/*
 * Decodes a PNG into packed RGB bytes and measures how varied its colours are, so a test can tell
 * a drawn frame from a blank one. Both measures rebuild the same histogram from the pixel bytes.
 */
#include "tests/app/PngImage.h"
#include <algorithm>
#include <unordered_map>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace client_tests {

bool PngImage::Load(const std::string& path, PngImage& out) {
    int w = 0, h = 0, channels = 0;
    // Asking for 3 channels makes stb_image convert grey and alpha files too, so the buffer holds
    // w * h * 3 bytes whatever channels reports.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 3);
    if (!data) return false;
    out.width = w;
    out.height = h;
    out.rgb.assign(data, data + size_t(w) * size_t(h) * 3);
    stbi_image_free(data);
    return true;
}

namespace {
std::unordered_map<std::uint32_t, size_t> Histogram(const std::vector<std::uint8_t>& rgb) {
    std::unordered_map<std::uint32_t, size_t> counts;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        ++counts[std::uint32_t(rgb[i]) << 16 | std::uint32_t(rgb[i + 1]) << 8 | rgb[i + 2]];
    return counts;
}
} // namespace

int PngImage::DistinctColours(int limit) const {
    return std::min(limit, int(Histogram(rgb).size()));
}

double PngImage::Variety() const {
    const auto counts = Histogram(rgb);
    size_t top = 0;
    for (const auto& [colour, n] : counts)
        top = std::max(top, n);
    const size_t total = rgb.size() / 3;
    // Three black pixels out of four give 1 - 3/4 = 0.25; an empty image gives 0.
    return total ? 1.0 - double(top) / double(total) : 0.0;
}

} // namespace client_tests
