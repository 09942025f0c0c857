#pragma once
// A blob shadow: a flat quad laid on the ground under the object, shown only while the main
// camera is near enough to see it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"

namespace engine {
class Collider;
}

namespace game {

class SimpleShadow : public engine::Component {
public:
    static constexpr float kShowDistance = 75; // the camera sees no blob beyond this
    static constexpr float kRayLength = 500;

    float heightAdjust = 0.02f; // above the ground, so the quad does not flicker in it
    int shadowLayer = engine::LayerMask::DefaultRaycastLayers; // what the shadow lies on
    engine::Ref<engine::Transform> shadow;                     // the quad
    engine::Ref<engine::Transform> targetTransform;            // what casts it; this object if unset
    engine::Ref<engine::Camera> mainCam;                       // the main camera if unset

    void Awake() override;
    void LateUpdate() override;

private:
    void Show(bool on);
    // The ground found under the target last time, and where the target was then: a still
    // object over static ground needs no new ray.
    engine::Vector3 castFrom{0, 0, 0};
    engine::Ref<engine::Collider> ground;
    bool groundIsStatic = false;
};

} // namespace game
