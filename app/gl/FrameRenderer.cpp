#include "app/gl/FrameRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/GUI.h"
#include "engine/ui/UISystem.h"
#include <GL/glcorearb.h>

namespace app::gl {

bool FrameRenderer::Init(std::string& error) {
    if (!hud.Init(error)) return false;
    if (!world.Init(error)) return false;
    meshes.SetInstanceBuffer(world.InstanceBuffer());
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

void FrameRenderer::DrawScene(const std::optional<PoseOverride>& mainOverride, SceneCounts& counts) {
    scene.Draw(world, meshes, textures, target, mainOverride, counts);
}

void FrameRenderer::DrawUi() {
    // An engine without canvases has no UI system; asking for one would make an empty one.
    if (auto* ui = engine::Engine::Get().FindSystem<engine::UISystem>())
        hudPass.Draw(ui->BuildDrawList(), hud, text, textures, target.Height());
}

void FrameRenderer::DrawOverlay() {
    if (!engine::Engine::Get().FindSystem<engine::OverlaySystem>()) return;
    // Overlay rectangles count from the top-left in pixels, as the batcher does.
    for (const engine::GUILabel& label : engine::GUI::Labels()) {
        TextBox box{{label.rect.x, label.rect.y, label.rect.width, label.rect.height}};
        text.Draw(hud, label.text, float(label.fontSize), label.color, box);
    }
}

void FrameRenderer::BeginHud() {
    target.Bind();
    hud.Begin(target.Width(), target.Height());
}

void FrameRenderer::EndHud() {
    hud.End();
}

void FrameRenderer::EndFrame() {
    // A GL error is a renderer bug; say so once per kind instead of every frame.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
        if (reportedErrors.insert(e).second) engine::Log::Error("renderer: GL error 0x{:x}", unsigned(e));
    text.EndFrame();
    textures.EndFrame();
    meshes.EndFrame();
}

void FrameRenderer::Present(int windowWidth, int windowHeight) {
    target.BlitToWindow(windowWidth, windowHeight);
}

} // namespace app::gl
