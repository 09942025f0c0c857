#pragma once
// Draws the scene through every enabled camera in depth order: each camera's viewport, clear
// and sky, then the renderers, lines and particles its frustum and culling mask let through.
// A camera with a target texture draws into that texture's render target instead of the
// frame. The main camera can be replaced by a debug pose (the fly camera).
#include "app/gl/MeshCache.h"
#include "app/gl/RenderTarget.h"
#include "app/gl/TextureCache.h"
#include "app/gl/WorldRenderer.h"
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace engine {
class Camera;
class Frustum;
} // namespace engine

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
    void Draw(WorldRenderer& world, MeshCache& meshes, TextureCache& textures, const RenderTarget& frame,
              const std::optional<PoseOverride>& mainOverride, SceneCounts& counts);

private:
    void ReadSceneLook();
    void Collect(const engine::Camera& camera, const ViewSetup& view, WorldRenderer& world, MeshCache& meshes,
                 TextureCache& textures, SceneCounts& counts);

    // Binds what the camera draws into and gives its size; false when it has nowhere to draw.
    bool BindTarget(const engine::Camera& camera, TextureCache& textures, const RenderTarget& frame,
                    int& width, int& height);

    std::set<std::uint64_t> refusedTargets; // textures whose target failed, reported once
    SkyColors sky;
    LightSetup light;
    std::vector<StreamVertex> stream;
    std::vector<engine::Vector3> points;
    std::vector<float> widths;
    std::vector<engine::Color> colors;
};

// The view matrix of a pose in the engine's convention (forward +z), as cameras build theirs.
engine::Matrix4 ViewFromPose(const engine::Vector3& position, const engine::Quaternion& rotation);

} // namespace app::gl
