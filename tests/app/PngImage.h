#pragma once
// Reads a PNG the game wrote, to check what a player would have seen.
#include <cstdint>
#include <string>
#include <vector>

namespace client_tests {

struct PngImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb; // three bytes a pixel, top row first

    static bool Load(const std::string& path, PngImage& out);
    int DistinctColours(int limit = 1 << 30) const;
    // Share of pixels that differ from the most common colour.
    double Variety() const;
    const std::uint8_t* At(int x, int y) const {
        return rgb.data() + (size_t(y) * size_t(width) + size_t(x)) * 3;
    }
};

} // namespace client_tests
