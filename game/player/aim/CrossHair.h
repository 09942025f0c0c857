#pragma once
// The HUD crosshair. While shown it looks every 0.1 s for the targetable nearest the centre of
// the screen inside its lock zone (its parent rectangle) and, with the gun reticle up, snaps
// onto enemies. It is also the grapple hook's reticle and, with a scope, shows the scope.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/RaycastHit.h"
#include <vector>

namespace engine {
class Camera;
class GameObject;
class Image;
class RectTransform;
class TweenAnimation;
class Transform;
} // namespace engine

namespace game {

class CrossHair : public engine::Component {
public:
    engine::Vector2 centerPoint{0, 0}; // screen centre, pixels
    engine::Ref<engine::Transform> currentLockTarget;
    engine::Vector3 lockOnBox{0, 0, 2}; // half extents of the search box
    engine::Ref<engine::Camera> mainCam;
    int lockOnLayerMask = 0;
    int obstacleLayerMask = 0;
    float range = 75;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::RectTransform> targetLockZone;
    engine::Ref<engine::GameObject> hookCrossHair;
    engine::Ref<engine::TweenAnimation> shooterCrossHair; // the gun reticle and its recoil
    engine::Ref<engine::Image> shooterSRBackground;       // the scope

    void Show(bool isHook, bool isSniper);
    void Close();
    void Recoil();
    // Where it points on the screen, pixels from the bottom-left.
    engine::Vector2 ScreenPosition() const;
    bool GunReticleShown() const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void TakeScreen();
    void Recentre();
    void Search();
    void Snap();
    engine::Routine SearchEvery();

    float retargetTimer = 0;
    std::vector<engine::RaycastHit> hits; // kept, so a warm search allocates nothing
};

} // namespace game
