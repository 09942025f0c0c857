#include "app/gl/ScenePass.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Visibility.h"
#include <algorithm>
#include <cmath>

namespace app::gl {

engine::Matrix4 ViewFromPose(const engine::Vector3& position, const engine::Quaternion& rotation) {
    const engine::Matrix4 pose = glm::translate(engine::Matrix4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::scale(engine::Matrix4(1.0f), engine::Vector3(1, 1, -1)) * glm::inverse(pose);
}

void ScenePass::Draw(WorldRenderer& world, TextureCache&, int screenWidth, int screenHeight,
                     const std::optional<PoseOverride>& mainOverride, SceneCounts& counts) {
    engine::Visibility& visibility = engine::Engine::Get().GetSystem<engine::Visibility>();
    engine::Camera* main = visibility.Main();
    for (engine::Camera* cam : visibility.CamerasByDepth()) {
        if (!cam->IsActiveAndEnabled()) continue;
        ViewSetup view;
        const engine::ViewportRect& r = cam->rect;
        const float x0 = std::clamp(r.x, 0.0f, 1.0f), y0 = std::clamp(r.y, 0.0f, 1.0f);
        const float x1 = std::clamp(r.x + r.width, 0.0f, 1.0f), y1 = std::clamp(r.y + r.height, 0.0f, 1.0f);
        view.x = int(std::lround(x0 * float(screenWidth)));
        view.y = int(std::lround(y0 * float(screenHeight)));
        view.width = int(std::lround(x1 * float(screenWidth))) - view.x;
        view.height = int(std::lround(y1 * float(screenHeight))) - view.y;
        if (view.width <= 0 || view.height <= 0) continue;
        view.projection = cam->ProjectionMatrix();
        if (cam == main && mainOverride) {
            view.view = ViewFromPose(mainOverride->position, mainOverride->rotation);
            view.eye = mainOverride->position;
        } else {
            view.view = cam->WorldToCameraMatrix();
            view.eye = cam->GetTransform().Position();
        }
        view.clear = cam->clearFlags;
        view.background = cam->backgroundColor;
        world.BeginView(view, sky, light);
        WorldStats stats;
        world.EndView(stats);
        ++counts.cameras;
        counts.drawCalls += stats.drawCalls;
        counts.drawn += stats.drawn;
    }
}

} // namespace app::gl
