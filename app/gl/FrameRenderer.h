#pragma once
// Owns the GL side of a frame: the offscreen target the frame is drawn into, the world and HUD
// renderers and the caches they share; shows the frame in the window and reads it back for
// screenshots.
#include "app/gl/HudPass.h"
#include "app/gl/RenderTarget.h"
#include "app/gl/ScenePass.h"
#include "app/gl/TextRenderer.h"
#include "app/gl/TextureCache.h"
#include "app/gl/UiBatcher.h"
#include "app/gl/WorldRenderer.h"
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace app::gl {

class FrameRenderer {
public:
    bool Init(std::string& error);
    // Sizes the target to the frame, binds it and clears it.
    bool BeginFrame(int width, int height, std::string& error);
    // The engine's cameras and UI, as they stand now.
    void DrawScene(const std::optional<PoseOverride>& mainOverride, SceneCounts& counts);
    void DrawUi();
    // The labels components put up from OnGUI in the last overlay pass.
    void DrawOverlay();
    void BeginHud();
    void EndHud();
    // Lets the caches forget what the frame no longer used.
    void EndFrame();
    void Present(int windowWidth, int windowHeight);
    std::vector<std::uint8_t> ReadPixels() const { return target.ReadPixels(); }

    UiBatcher& Hud() { return hud; }
    TextRenderer& Text() { return text; }
    WorldRenderer& World() { return world; }
    TextureCache& Textures() { return textures; }
    ScenePass& Scene() { return scene; }
    RenderTarget& Target() { return target; }
    int Width() const { return target.Width(); }
    int Height() const { return target.Height(); }

    engine::Color clearColor{0.08f, 0.09f, 0.12f, 1};

private:
    RenderTarget target;
    UiBatcher hud;
    TextRenderer text;
    WorldRenderer world;
    TextureCache textures;
    MeshCache meshes;
    ScenePass scene;
    HudPass hudPass;
    std::set<unsigned> reportedErrors;
};

} // namespace app::gl
