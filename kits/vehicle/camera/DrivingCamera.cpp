#include "kits/vehicle/camera/DrivingCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include <algorithm>
#include <cmath>

namespace kits {

namespace {
constexpr float kSkin = 0.02f;      // kept between the camera's sphere and a wall
constexpr float kSnapDistance = 25; // a vehicle that moved further in a frame was placed, not driven
constexpr int kChaseViews = 2;

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

float Approach(float dt, float rate) {
    return 1 - std::exp(-std::max(rate, 0.0f) * dt);
}
} // namespace

engine::Camera* DrivingCamera::GetCamera() const {
    if (!camera) {
        camera = GetComponent<engine::Camera>();
        if (!camera) camera = engine::Camera::Main();
    }
    return camera.Get();
}

engine::Transform& DrivingCamera::Rig() const {
    engine::Camera* c = GetCamera();
    return c ? c->GetTransform() : GetTransform();
}

engine::Transform* DrivingCamera::Mount(int index) const {
    // Counted over the mounts still there, so a removed one leaves no dead view.
    for (const auto& m : setting.cameraViews)
        if (m && index-- == 0) return m.Get();
    return nullptr;
}

int DrivingCamera::ViewCount() const {
    int mounts = 0;
    for (const auto& m : setting.cameraViews)
        mounts += m ? 1 : 0;
    return kChaseViews + mounts;
}

DrivingViewKind DrivingCamera::CurrentViewKind() const {
    if (view == 0) return DrivingViewKind::Chase;
    if (view == 1) return DrivingViewKind::FarChase;
    return DrivingViewKind::Mounted;
}

void DrivingCamera::SetUp(engine::Transform* vehicleRoot, const CameraViewSetting& views) {
    target = vehicleRoot;
    setting = views;
    if (view >= ViewCount()) view = 0;
    lookBack = false;
    fresh = cut = true;
}

void DrivingCamera::ChangeView() {
    SetView((view + 1) % ViewCount());
}

void DrivingCamera::SetView(int index) {
    if (index < 0 || index >= ViewCount()) {
        engine::Log::Warning("driving camera has no view {} (it has {}); the view stays", index, ViewCount());
        return;
    }
    if (index != view) cut = true;
    view = index;
}

void DrivingCamera::SetLookBack(bool held) {
    if (held != lookBack) cut = true;
    lookBack = held;
}

void DrivingCamera::Snap() {
    fresh = cut = true;
    blend = 1;
    Place(0);
}

void DrivingCamera::OnEnable() {
    // Ease in from the camera that had the view; the chase itself starts behind the vehicle.
    const engine::Transform& rig = Rig();
    blendFrom = rig.Position();
    blendFromRotation = rig.Rotation();
    blend = blendSeconds > 0 ? 0.0f : 1.0f;
    fresh = cut = true;
}

void DrivingCamera::LateUpdate() {
    const float dt = engine::Time::DeltaTime();
    if (blend < 1) blend = blendSeconds > 0 ? std::min(1.0f, blend + dt / blendSeconds) : 1.0f;
    Place(dt);
}

void DrivingCamera::RefreshBody() {
    const engine::Transform* t = target.Get();
    if (t == bodyFor && (body || !t)) return;
    bodyFor = t;
    body = t ? t->GetGameObject().GetComponentInParent<engine::Rigidbody>() : nullptr;
}

// How far from `a` towards `b` a sphere the camera's size travels before touching a collider.
float DrivingCamera::FreeLength(const engine::Vector3& a, const engine::Vector3& b) const {
    const engine::Camera* c = GetCamera();
    const float radius = std::max({collisionRadius, 0.01f, c ? c->NearPlaneReach() : 0.0f});
    const engine::QueryFilter filter{.layerMask = collisionLayers,
                                     .triggers = engine::QueryTriggerInteraction::Ignore,
                                     .ignoreBody = body.Get()};
    return engine::Physics::FreeSweep(a, b, radius, filter, kSkin);
}

void DrivingCamera::Place(float dt) {
    engine::Transform* t = target.Get();
    if (!t) return;
    RefreshBody();
    const engine::Vector3 goal = t->Position();
    if (body)
        speed = glm::length(body->Velocity());
    else
        speed = !fresh && dt > 0 ? glm::distance(goal, lastTarget) / dt : 0.0f;
    lastTarget = goal;
    if (!std::isfinite(speed)) speed = 0;
    const float share = fullSpeed > 0 ? std::clamp(speed / fullSpeed, 0.0f, 1.0f) : 1.0f;

    engine::Vector3 at;
    engine::Quaternion rotation;
    bool chase = false;
    const DrivingViewKind kind = CurrentViewKind();
    if (engine::Transform* mount = kind == DrivingViewKind::Mounted ? Mount(view - kChaseViews) : nullptr) {
        // Riding on the vehicle: no lag, no walls (it sits inside the vehicle's own shape).
        at = mount->Position();
        rotation = mount->Rotation();
        if (lookBack) rotation = rotation * engine::QuatFromEuler({0, 180, 0});
        pivot = at;
        fresh = true; // back to a chase, it starts again behind the vehicle
    } else {
        if (kind == DrivingViewKind::Mounted) view = 0; // the mount went away
        const engine::Vector3 f = t->Forward();
        const bool level = glm::length(engine::Vector3(f.x, 0, f.z)) > 1e-4f;
        const float heading = level ? glm::degrees(std::atan2(f.x, f.z)) : yaw;
        const float wanted = pullBack * share;
        if (fresh || glm::length(goal - follow) > kSnapDistance) {
            follow = goal;
            yaw = heading;
            extra = wanted;
            fresh = false;
            cut = true;
        } else {
            follow = glm::mix(follow, goal, Approach(dt, followDamping));
            yaw += engine::DeltaAngle(yaw, heading) * Approach(dt, rotationDamping);
            extra += (wanted - extra) * Approach(dt, pullBackDamping);
        }
        const float scale = kind == DrivingViewKind::FarChase ? std::max(farScale, 0.0f) : 1.0f;
        const float distance = std::max(setting.distance * scale + extra, 0.0f);
        pivot = follow + engine::Vector3(0, setting.height * scale, 0);
        rotation = engine::QuatFromEuler({setting.Angle, yaw + (lookBack ? 180.0f : 0.0f), 0});
        const engine::Vector3 back = rotation * engine::Vector3(0, 0, -1);

        // A wall coming between pulls the camera in at once; once passed it backs out eased.
        const float free = FreeLength(pivot, pivot + back * distance);
        if (cut || !obstructed || free < pathLength)
            pathLength = free;
        else
            pathLength += (free - pathLength) * Approach(dt, recoverSpeed);
        obstructed = pathLength < distance - 1e-3f;
        at = pivot + back * pathLength;
        chase = true;
    }
    cut = false;

    if (blend < 1) {
        const float s = Smooth(blend);
        at = glm::mix(blendFrom, at, s);
        rotation = glm::slerp(blendFromRotation, rotation, s);
        // The way in from the old pose may cross a wall the end pose is clear of.
        if (chase) {
            const float length = glm::distance(pivot, at);
            if (length > 1e-4f) at = pivot + (at - pivot) * (FreeLength(pivot, at) / length);
        }
    }
    Rig().SetPositionAndRotation(at, rotation);
    if (engine::Camera* c = GetCamera()) c->fieldOfView = fieldOfView + speedFieldOfView * share;
}

} // namespace kits
