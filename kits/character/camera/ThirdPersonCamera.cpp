/*
 * Drives a camera behind and over the shoulder of a target. Look input gathers through the frame,
 * and LateUpdate turns it into yaw and pitch, advances the blend between two camera states and
 * calls Place. Place eases a follow point towards the target, builds pivot, shoulder and eye from
 * the blended state, and shortens that path where a wall is in the way. The flags placed and
 * oriented tell it whether the last position and the angles can be carried on from.
 */
#include "kits/character/camera/ThirdPersonCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include <algorithm>
#include <cmath>

namespace kits {

namespace {
// An axis value of 1 turns the camera this many degrees a second; AddLook's units are the same
// per frame at 60 frames a second.
constexpr float kAxisDegreesPerSecond = 45;
// 45 / 60 = 0.75 degrees per unit, before sensitivity.
constexpr float kLookDegreesPerUnit = kAxisDegreesPerSecond / 60;
constexpr float kSkin = 0.02f;      // kept between the camera's sphere and a wall
constexpr float kSnapDistance = 10; // a target that moved further in a frame was placed, not walked
constexpr float kInitialPitch = 12;

// Brings an angle into -180 to 180, so 350 becomes -10. Without this, a slightly raised view read
// back as 350 would be clamped to the maximum pitch.
float Signed(float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180) degrees -= 360;
    if (degrees < -180) degrees += 360;
    return degrees;
}

// Eases in and out with zero slope at both ends: 0.25 gives about 0.16, 0.5 gives 0.5.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

std::vector<CameraState> DefaultStates() {
    return {{"Default", 4.0f, {0.45f, 1.55f, 0}, 60, -60, 70},
            {"Aiming", 1.8f, {0.6f, 1.5f, 0}, 48, -60, 70},
            {"SRAiming", 0.9f, {0.45f, 1.6f, 0}, 22, -60, 70}};
}
} // namespace

ThirdPersonCamera* ThirdPersonCamera::Instance() {
    return _instance.Get();
}

void ThirdPersonCamera::Awake() {
    if (!_resetRegistered) {
        _resetRegistered = true;
        // The statics outlive a single run; clearing the flag along with the instance lets the
        // next Awake register again.
        engine::Engine::Get().RegisterStaticReset([] {
            _instance = nullptr;
            _resetRegistered = false;
        });
    }
    if (ThirdPersonCamera* other = _instance.Get(); other && other != this)
        engine::Log::Warning("a second third-person camera on \"{}\"; \"{}\" keeps driving the view",
                             GetGameObject().Name(), other->GetGameObject().Name());
    else
        _instance = this;
    if (states.empty()) states = DefaultStates();
    if (!FindState("Default")) {
        engine::Log::Warning("third-person camera on \"{}\" has no \"Default\" state; one is added",
                             GetGameObject().Name());
        states.insert(states.begin(), DefaultStates().front());
    }
    // Looked up afresh, since the insert above may have moved the states. Both ends are copies, so
    // the blend holds no pointers into the vector.
    from = to = *FindState("Default");
    blend = 1;
}

void ThirdPersonCamera::OnDestroy() {
    // A second camera that never became the instance must not clear the first one's claim.
    if (_instance.Get() == this) _instance = nullptr;
}

void ThirdPersonCamera::OnEnable() {
    // Back from another rig (a glide camera): carry on from where it pointed.
    if (!placed) return;
    const engine::Vector3 e = Rig().EulerAngles();
    yaw = e.y;
    pitch = Signed(e.x);
    // Makes the next Place snap to the target instead of easing from a follow point left behind
    // while this camera was off.
    placed = false;
}

engine::Camera* ThirdPersonCamera::GetCamera() const {
    // Looked up again whenever the reference is empty; the camera on this object wins over the
    // main one.
    if (!camera) {
        camera = GetComponent<engine::Camera>();
        if (!camera) camera = engine::Camera::Main();
    }
    return camera.Get();
}

engine::Transform& ThirdPersonCamera::Rig() const {
    engine::Camera* c = GetCamera();
    return c ? c->GetTransform() : GetTransform();
}

const CameraState* ThirdPersonCamera::FindState(std::string_view name) const {
    for (const CameraState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

void ThirdPersonCamera::ChangeState(std::string_view state, bool blendIn) {
    const CameraState* s = FindState(state);
    if (!s) {
        engine::Log::Warning("third-person camera has no state \"{}\"", state);
        return;
    }
    // Asking again for the state already headed for must not restart its blend, since callers may
    // ask every frame. Without blending, it ends the one in progress at once.
    if (to.name == s->name) {
        if (!blendIn) blend = 1, from = to;
        return;
    }
    // Starts from the mix on show, not from the old target state, so a change halfway through a
    // blend causes no jump.
    from = blendIn ? Blended() : *s;
    to = *s;
    blend = blendIn && blendSeconds > 0 ? 0.0f : 1.0f;
}

void ThirdPersonCamera::ResetState() {
    ChangeState("Default", false);
}

const std::string& ThirdPersonCamera::CurrentState() const {
    return to.name;
}

CameraState ThirdPersonCamera::Blended() const {
    if (blend >= 1) return to;
    const float t = Smooth(blend);
    // Copying the target state first gives the result its name; the numeric fields are then mixed.
    CameraState s = to;
    s.distance = engine::Lerp(from.distance, to.distance, t);
    s.offset = glm::mix(from.offset, to.offset, t);
    s.fieldOfView = engine::Lerp(from.fieldOfView, to.fieldOfView, t);
    s.minPitch = engine::Lerp(from.minPitch, to.minPitch, t);
    s.maxPitch = engine::Lerp(from.maxPitch, to.maxPitch, t);
    return s;
}

void ThirdPersonCamera::AddLook(engine::Vector2 yawPitch) {
    // A camera switched off (another rig has the view) keeps nothing for later.
    if (lockInput || !IsActiveAndEnabled() || !std::isfinite(yawPitch.x) || !std::isfinite(yawPitch.y))
        return;
    pendingLook += yawPitch;
}

float ThirdPersonCamera::Yaw() const {
    return yaw;
}
float ThirdPersonCamera::Pitch() const {
    return pitch;
}

void ThirdPersonCamera::SetYawPitch(float y, float p) {
    if (!std::isfinite(y) || !std::isfinite(p)) return;
    const CameraState s = Blended();
    yaw = y;
    pitch = std::clamp(p, s.minPitch, s.maxPitch);
    // Keeps the first Place from replacing these angles with a view from behind the target.
    oriented = true;
}

void ThirdPersonCamera::Snap() {
    placed = false;
    Place(0, true);
}

void ThirdPersonCamera::RefreshIgnored() {
    const engine::Transform* t = target.Get();
    // The cached body or collider serves while the target is the same and at least one of them is
    // still there; otherwise the search runs again, also for a target that has neither.
    if (t == ignoredFor && (ignoreBody || ignoreCollider || !t)) return;
    ignoredFor = t;
    ignoreBody = t ? t->GetGameObject().GetComponentInParent<engine::Rigidbody>() : nullptr;
    ignoreCollider = t ? t->GetGameObject().GetComponentInParent<engine::Collider>() : nullptr;
}

// How far from `a` towards `b` a sphere the camera's size travels before touching a collider.
float ThirdPersonCamera::FreeLength(const engine::Vector3& a, const engine::Vector3& b) const {
    const engine::Camera* c = GetCamera();
    // The sphere is at least as large as the near plane's reach, so a wall that stops it stays
    // outside the near plane.
    const float radius = std::max({collisionRadius, 0.01f, c ? c->NearPlaneReach() : 0.0f});
    const engine::QueryFilter filter{.layerMask = collisionLayers,
                                     .triggers = engine::QueryTriggerInteraction::Ignore,
                                     .ignoreBody = ignoreBody.Get(),
                                     .ignoreCollider = ignoreCollider.Get()};
    return engine::Physics::FreeSweep(a, b, radius, filter, kSkin);
}

void ThirdPersonCamera::LateUpdate() {
    if (!target) return;
    const float dt = engine::Time::DeltaTime();
    if (!lockInput) {
        const engine::VirtualAxes& axes = engine::InputSystem::Get().Axes();
        const float ax = axes.Value(xAxis), ay = axes.Value(yAxis);
        // An axis is a rate and is scaled by the frame time; pending look is an amount already
        // gathered, so it is added without it. A non-finite axis counts as zero, as a NaN would
        // stay in the angle for good.
        yaw += (std::isfinite(ax) ? ax : 0) * xSensitivity * kAxisDegreesPerSecond * dt;
        pitch -= (std::isfinite(ay) ? ay : 0) * ySensitivity * kAxisDegreesPerSecond * dt;
        yaw += pendingLook.x * xSensitivity * kLookDegreesPerUnit;
        pitch -= pendingLook.y * ySensitivity * kLookDegreesPerUnit;
    }
    // Dropped even while input is locked, so nothing gathered earlier swings the view on
    // unlocking.
    pendingLook = engine::Vector2(0, 0);
    yaw = Signed(yaw);
    if (blend < 1) blend = blendSeconds > 0 ? std::min(1.0f, blend + dt / blendSeconds) : 1.0f;
    Place(dt, false);
}

void ThirdPersonCamera::Place(float dt, bool snap) {
    engine::Transform* t = target.Get();
    if (!t) return;
    RefreshIgnored();
    const CameraState s = Blended();
    // Clamped on each placement because the limits themselves move during a blend.
    pitch = std::clamp(pitch, s.minPitch, s.maxPitch);
    const engine::Vector3 goal = t->Position();
    if (!oriented) {
        // First sight of the target: from behind it.
        const engine::Vector3 f = t->Forward();
        // Yaw is measured from +Z towards +X, so a target facing +X gives 90. One facing straight
        // up or down has no heading, and the yaw stays as it was.
        if (glm::length(engine::Vector3(f.x, 0, f.z)) > 1e-4f) yaw = glm::degrees(std::atan2(f.x, f.z));
        pitch = std::clamp(kInitialPitch, s.minPitch, s.maxPitch);
        oriented = true;
    }
    if (!placed) snap = true;
    if (snap || glm::length(goal - follow) > kSnapDistance)
        follow = goal;
    else
        follow = glm::mix(follow, goal, 1 - std::exp(-std::max(followDamping, 0.0f) * dt));

    const engine::Quaternion rotation = engine::QuatFromEuler({pitch, yaw, 0});
    const engine::Vector3 forward = rotation * engine::Vector3(0, 0, 1);
    // Shoulder offsets turn with yaw alone, so looking up or down does not tilt the shoulder
    // point.
    const engine::Vector3 flatForward = engine::QuatFromEuler({0, yaw, 0}) * engine::Vector3(0, 0, 1);
    const engine::Vector3 right = engine::QuatFromEuler({0, yaw, 0}) * engine::Vector3(1, 0, 0);
    pivot = follow + engine::Vector3(0, s.offset.y * heightModifier, 0);
    const engine::Vector3 shoulder = pivot + right * s.offset.x + flatForward * s.offset.z;
    const engine::Vector3 eye = shoulder - forward * std::max(s.distance, 0.0f);

    // The camera travels out from the pivot over the shoulder; a wall anywhere on that path
    // stops it, at once when coming closer, eased when the way opens again.
    const float toShoulder = glm::length(shoulder - pivot);
    const float toEye = glm::length(eye - shoulder);
    float free = FreeLength(pivot, shoulder);
    // The second leg is swept only when the first is clear, within a small tolerance for rounding.
    if (free >= toShoulder - 1e-4f) free = toShoulder + FreeLength(shoulder, eye);
    // An unobstructed camera takes the free length directly, so a state blend that lengthens the
    // path is not slowed by the recovery easing.
    if (snap || !obstructed || free < pathLength)
        pathLength = free;
    else
        pathLength += (free - pathLength) * (1 - std::exp(-std::max(recoverSpeed, 0.0f) * dt));
    obstructed = pathLength < toShoulder + toEye - 1e-3f;
    engine::Vector3 at;
    // Turns the length back into a point on the bent path. With 0.45 to the shoulder and 4 on to
    // the eye, a length of 2.45 lies halfway along the second leg. The tiny minimums avoid
    // dividing by zero when a leg has no length.
    if (pathLength <= toShoulder)
        at = toShoulder > 1e-5f ? pivot + (shoulder - pivot) * (pathLength / toShoulder) : pivot;
    else
        at = toEye > 1e-5f ? shoulder + (eye - shoulder) * ((pathLength - toShoulder) / toEye) : shoulder;

    Rig().SetPositionAndRotation(at, rotation);
    if (engine::Camera* c = GetCamera()) c->fieldOfView = s.fieldOfView;
    placed = true;
}

engine::Vector3 ThirdPersonCamera::AimPoint(float range, int layers) const {
    const engine::Transform& rig = Rig();
    const engine::Vector3 eye = rig.Position();
    const engine::Vector3 forward = rig.Forward();
    // Nothing between the camera and the character counts: the aim starts level with the pivot.
    const float skip = placed ? std::max(0.0f, glm::dot(pivot - eye, forward)) : 0.0f;
    const engine::Vector3 origin = eye + forward * skip;
    engine::RaycastHit hit;
    const engine::QueryFilter filter{.layerMask = layers,
                                     .triggers = engine::QueryTriggerInteraction::Ignore,
                                     .ignoreBody = ignoreBody.Get(),
                                     .ignoreCollider = ignoreCollider.Get()};
    if (range > 0 && engine::Physics::Raycast(origin, forward, hit, range, filter)) return hit.point;
    // With nothing hit, the aim is the point at full range, measured from the shifted origin; a
    // negative range counts as zero.
    return origin + forward * std::max(range, 0.0f);
}

} // namespace kits
