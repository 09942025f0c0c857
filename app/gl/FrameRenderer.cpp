#include "app/gl/FrameRenderer.h"
#include <GL/glcorearb.h>

namespace app::gl {

bool FrameRenderer::Init(std::string& error) {
    if (!hud.Init(error)) return false;
    if (!text.Init(kDefaultFontPath, error)) return false;
    return true;
}

bool FrameRenderer::BeginFrame(int width, int height, std::string& error) {
    if (!target.Resize(width, height, error)) return false;
    target.Bind();
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return true;
}

void FrameRenderer::BeginHud() {
    target.Bind();
    hud.Begin(target.Width(), target.Height());
}

void FrameRenderer::EndHud() {
    hud.End();
}

void FrameRenderer::Present(int windowWidth, int windowHeight) {
    text.EndFrame();
    target.BlitToWindow(windowWidth, windowHeight);
}

} // namespace app::gl
