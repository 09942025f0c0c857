#pragma once
// The lock-on detector outside aim mode: a trigger volume among the player's children that
// lists the targetables around the hero and, every 0.1 s, marks the nearest enemy the camera
// can see with the floating lock-on indicator.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include <vector>

namespace engine {
class Camera;
class Collider;
class Transform;
} // namespace engine

namespace game {

class TargetDetector : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> targetList; // lock-on points in the volume
    int obstacleLayerMask = 0;
    engine::Ref<engine::Camera> mainCam;

    // The lock-on point marked now, or null.
    engine::Transform* Marked() const { return marked.Get(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Routine SearchEvery();
    void Search();

    engine::Ref<engine::Transform> marked;
};

} // namespace game
