/*
 * Stores images as rows of four bytes per pixel and builds simple patterns in them. The factories
 * go through Create, then write with Fill or SetPixel, which convert colours to bytes and bump the
 * version. The constructor settles the final size, so later code reads Width and Height rather
 * than the requested numbers.
 */
#include "engine/render/Texture.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::uint8_t ToByte(float v) {
    return std::uint8_t(std::lround(Clamp01(v) * 255.0f));
}
} // namespace

Texture::Texture(std::string name, int w, int h) : Object(std::move(name)) {
    // The fallback keeps the pixel array non-empty and its size bounded: 8192 x 8192 takes 256
    // MiB.
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) {
        Log::Error("texture \"{}\" has an invalid size {}x{}; using 1x1", Name(), w, h);
        w = h = 1;
    }
    width = w;
    height = h;
    // Every byte at 255 makes a new texture opaque white.
    pixels.assign(size_t(w) * size_t(h) * 4, 255);
}

Texture& Texture::Create(std::string name, int w, int h) {
    return Resources::Shared().Create<Texture>(std::move(name), w, h);
}

Texture& Texture::Solid(std::string name, const Color& color) {
    Texture& t = Create(std::move(name), 1, 1);
    t.Fill(color);
    return t;
}

Texture& Texture::Checker(std::string name, int size, int cells, const Color& a, const Color& b) {
    Texture& t = Create(std::move(name), size, size);
    // At least one pixel, so the divisions below are valid. The division rounds down: 10 pixels in
    // 3 cells gives cells of 3 and a one-pixel strip at the end.
    const int cell = std::max(1, t.Width() / std::max(1, cells));
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x)
            t.SetPixel(x, y, ((x / cell + y / cell) % 2) ? b : a);
    return t;
}

Texture& Texture::VerticalGradient(std::string name, int h, const Color& bottom, const Color& top) {
    Texture& t = Create(std::move(name), 1, h);
    for (int y = 0; y < t.Height(); ++y) {
        // Row 0 is the bottom colour and the last row the top; three rows give 0, 0.5 and 1. A
        // single row takes the bottom colour and avoids dividing by zero.
        const float k = t.Height() > 1 ? float(y) / float(t.Height() - 1) : 0.0f;
        t.SetPixel(0, y,
                   {Lerp(bottom.r, top.r, k), Lerp(bottom.g, top.g, k), Lerp(bottom.b, top.b, k),
                    Lerp(bottom.a, top.a, k)});
    }
    return t;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
    return {pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f, pixels[i + 3] / 255.0f};
}

void Texture::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    // In a texture 4 wide, pixel (2, 1) starts at byte (1 * 4 + 2) * 4 = 24.
    const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
    pixels[i] = ToByte(c.r);
    pixels[i + 1] = ToByte(c.g);
    pixels[i + 2] = ToByte(c.b);
    pixels[i + 3] = ToByte(c.a);
    // Rises per pixel written, while Fill raises it once, so compare versions only for being
    // different.
    ++version;
}

void Texture::Fill(const Color& c) {
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = ToByte(c.r);
        pixels[i + 1] = ToByte(c.g);
        pixels[i + 2] = ToByte(c.b);
        pixels[i + 3] = ToByte(c.a);
    }
    ++version;
}

} // namespace engine
