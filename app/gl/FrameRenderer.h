#pragma once
// Owns the GL side of a frame: the offscreen target the frame is drawn into, the HUD batcher
// and the text renderer; shows the frame in the window and reads it back for screenshots.
#include "app/gl/RenderTarget.h"
#include "app/gl/TextRenderer.h"
#include "app/gl/UiBatcher.h"
#include <cstdint>
#include <string>
#include <vector>

namespace app::gl {

class FrameRenderer {
public:
    bool Init(std::string& error);
    // Sizes the target to the frame, binds it and clears it.
    bool BeginFrame(int width, int height, std::string& error);
    void BeginHud();
    void EndHud();
    void Present(int windowWidth, int windowHeight);
    std::vector<std::uint8_t> ReadPixels() const { return target.ReadPixels(); }

    UiBatcher& Hud() { return hud; }
    TextRenderer& Text() { return text; }
    RenderTarget& Target() { return target; }
    int Width() const { return target.Width(); }
    int Height() const { return target.Height(); }

    engine::Color clearColor{0.08f, 0.09f, 0.12f, 1};

private:
    RenderTarget target;
    UiBatcher hud;
    TextRenderer text;
};

} // namespace app::gl
