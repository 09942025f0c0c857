#pragma once
// Draws the scene through every enabled camera in depth order: each camera's viewport, clear
// and sky, then what it sees. The main camera can be replaced by a debug pose (the fly camera).
#include "app/gl/TextureCache.h"
#include "app/gl/WorldRenderer.h"
#include <optional>

namespace app::gl {

struct PoseOverride {
    engine::Vector3 position;
    engine::Quaternion rotation;
};

struct SceneCounts {
    int cameras = 0;
    int drawCalls = 0;
    int drawn = 0;
    int culled = 0;
};

class ScenePass {
public:
    void Draw(WorldRenderer& world, TextureCache& textures, int screenWidth, int screenHeight,
              const std::optional<PoseOverride>& mainOverride, SceneCounts& counts);

    SkyColors sky;
    LightSetup light;
};

// The view matrix of a pose in the engine's convention (forward +z), as cameras build theirs.
engine::Matrix4 ViewFromPose(const engine::Vector3& position, const engine::Quaternion& rotation);

} // namespace app::gl
