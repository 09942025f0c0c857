#pragma once
// The enabled cameras and what they can see. Frustums are refreshed once per frame before
// drawing, so a query in an update sees the previous frame's views and one made while drawing
// sees this frame's.
#include "engine/core/EngineSystem.h"
#include "engine/render/Camera.h"
#include <cstdint>
#include <vector>

namespace engine {

class Visibility : public EngineSystem {
public:
    static Visibility& Get();

    void Register(Camera& camera);
    void Unregister(Camera& camera);
    // Enabled cameras in the order they were enabled.
    const std::vector<Camera*>& Cameras() const { return cameras; }
    // Enabled cameras in increasing depth; equal depths keep their enable order.
    const std::vector<Camera*>& CamerasByDepth();
    Camera* Main() const;

    void Refresh();
    // layer < 0 ignores the cameras' culling masks.
    bool IsVisibleToAnyCamera(const Bounds& bounds, int layer = -1);

    void OnPreRender() override { Refresh(); }

private:
    struct View {
        Frustum frustum;
        int cullingMask;
    };
    std::vector<Camera*> cameras;
    std::vector<Camera*> byDepth;
    std::vector<View> views;
    bool refreshed = false;
};

// The bounds are inside the view of at least one enabled camera that draws `layer`.
bool IsVisibleToAnyCamera(const Bounds& bounds, int layer = -1);

} // namespace engine
