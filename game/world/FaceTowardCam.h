#pragma once
// Keeps a sprite or sign upright and turned to the camera about the vertical axis, after
// everything else has moved this frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class FaceTowardCam : public engine::Component {
public:
    engine::Ref<engine::Transform> cam; // the main camera's, taken before the first frame

    void Start() override;
    void LateUpdate() override;
};

} // namespace game
