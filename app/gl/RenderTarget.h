#pragma once
// An offscreen colour + depth framebuffer: the frame is drawn here, then shown in the window,
// read back for screenshots, or sampled as a texture (the minimap).
#include "app/gl/GlObjects.h"
#include <cstdint>
#include <string>
#include <vector>

namespace app::gl {

class RenderTarget {
public:
    // Allocates (or reallocates) the attachments; false with `error` when the driver refuses.
    bool Resize(int width, int height, std::string& error);
    void Bind() const;
    static void BindWindow(int width, int height);
    // Copies the colour to the window's framebuffer, scaled to fill it.
    void BlitToWindow(int windowWidth, int windowHeight) const;
    // RGBA rows from the top of the image down.
    std::vector<std::uint8_t> ReadPixels() const;

    int Width() const { return width; }
    int Height() const { return height; }
    unsigned ColorTexture() const { return color.Id(); }
    bool Valid() const { return bool(framebuffer); }

private:
    GlFramebuffer framebuffer;
    GlTexture color;
    GlRenderbuffer depth;
    int width = 0;
    int height = 0;
};

} // namespace app::gl
