#pragma once
// An RGBA8 image held in memory; the window client uploads it, headless runs only read it.
// Textures are made procedurally (solid, checker, gradient) or from pixels handed in.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Texture : public Object {
public:
    Texture(std::string name, int width, int height);

    static Texture& Create(std::string name, int width, int height);
    static Texture& Solid(std::string name, const Color& color);
    static Texture& Checker(std::string name, int size, int cells, const Color& a, const Color& b);
    static Texture& VerticalGradient(std::string name, int height, const Color& bottom, const Color& top);

    int Width() const { return width; }
    int Height() const { return height; }
    Color GetPixel(int x, int y) const;
    // Out-of-range coordinates are ignored.
    void SetPixel(int x, int y, const Color& c);
    void Fill(const Color& c);
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    // Bumped on every change so the client knows when to upload again.
    std::uint32_t Version() const { return version; }

private:
    int width;
    int height;
    std::vector<std::uint8_t> pixels;
    std::uint32_t version = 0;
};

} // namespace engine
