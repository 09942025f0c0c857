/*
 * Converts points between world, viewport and screen space for a camera, and builds its matrices
 * and culling planes. World points first become local to the camera, then are scaled by the field
 * of view or the orthographic size, and last by the pixel rectangle; the way back undoes these
 * steps in reverse. The point conversions work from the transform directly rather than through the
 * matrices, so a change to the projection has to be made in both.
 */
#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Visibility.h"
#include <cmath>

namespace engine {

namespace {
// glm indexes a matrix by column first, so a row has to be gathered across the four columns.
Vector4 Row(const Matrix4& m, int i) {
    return {m[0][i], m[1][i], m[2][i], m[3][i]};
}
// Dividing the offset along with the normal leaves the plane where it is and makes SideValue a
// distance in world units. A normal too short to divide by is kept unscaled.
Plane MakePlane(const Vector4& v) {
    const Vector3 n(v);
    const float len = glm::length(n);
    if (len < 1e-12f) return {n, v.w};
    return {n / len, v.w / len};
}
// Keeps a depth of zero from dividing by zero while keeping its side.
float SafeDepth(float z) {
    constexpr float eps = 1e-6f;
    if (std::abs(z) >= eps) return z;
    return z < 0 ? -eps : eps;
}
} // namespace

// A point is inside when its clip coordinates satisfy -w <= x, y, z <= w. For the left side, x + w
// >= 0 is the sum of rows 3 and 0 applied to the point, which is already a plane equation. The
// near plane relies on clip z starting at -1.
Frustum Frustum::FromMatrix(const Matrix4& m) {
    const Vector4 r0 = Row(m, 0), r1 = Row(m, 1), r2 = Row(m, 2), r3 = Row(m, 3);
    Frustum f;
    f.planes[0] = MakePlane(r3 + r0);
    f.planes[1] = MakePlane(r3 - r0);
    f.planes[2] = MakePlane(r3 + r1);
    f.planes[3] = MakePlane(r3 - r1);
    f.planes[4] = MakePlane(r3 + r2);
    f.planes[5] = MakePlane(r3 - r2);
    return f;
}

bool Frustum::Contains(const Vector3& p) const {
    for (const Plane& pl : planes)
        if (pl.SideValue(p) < 0) return false;
    return true;
}

bool Frustum::Intersects(const Bounds& b) const {
    for (const Plane& pl : planes) {
        // Half the box's length measured along the plane normal. Extents (1, 2, 3) against normal
        // (1, 0, 0) reach 1, so a centre 0.5 behind the plane still passes and one 1.5 behind is
        // rejected.
        const float reach = glm::dot(b.extents, glm::abs(pl.normal));
        if (pl.SideValue(b.center) + reach < 0) return false;
    }
    return true;
}

Camera* Camera::Main() {
    return Visibility::Get().Main();
}

void Camera::OnEnable() {
    Visibility::Get().Register(*this);
}

void Camera::OnDisable() {
    if (auto* v = Engine::Get().FindSystem<Visibility>()) v->Unregister(*this);
}

Vector2 Camera::TargetSize() const {
    if (const Texture* t = targetTexture.Get()) return {float(t->Width()), float(t->Height())};
    return {float(Engine::Get().ScreenWidth()), float(Engine::Get().ScreenHeight())};
}

// The floor of one pixel keeps Aspect and ScreenToViewportPoint from dividing by zero when the
// rectangle is empty.
float Camera::PixelWidth() const {
    return std::max(1.0f, rect.width * TargetSize().x);
}

float Camera::PixelHeight() const {
    return std::max(1.0f, rect.height * TargetSize().y);
}

float Camera::Aspect() const {
    return PixelWidth() / PixelHeight();
}

float Camera::NearPlaneReach() const {
    if (orthographic) return 0;
    const float h = std::tan(glm::radians(fieldOfView * 0.5f));
    const float aspect = Aspect() > 0 ? Aspect() : 16.0f / 9.0f;
    // The corner lies at (h * aspect, h, 1) times the near distance. With 60 degrees, 16:9 and a
    // near plane of 0.3, h is 0.577 and the reach about 0.46.
    return nearClipPlane * std::sqrt(1 + h * h * (1 + aspect * aspect));
}

Matrix4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    // Built from position and rotation alone, so scaling the object does not distort the view.
    const Matrix4 pose = glm::translate(Matrix4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    // Our forward is +z; the GL view space looks down -z.
    return glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * glm::inverse(pose);
}

Matrix4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (orthographic) {
        const float h = orthographicSize;
        return glm::ortho(-h * aspect, h * aspect, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& t = GetTransform();
    const Vector3 local = glm::inverse(t.Rotation()) * (world - t.Position());
    const float aspect = Aspect();
    Vector2 ndc;
    if (orthographic) {
        ndc = {local.x / (orthographicSize * aspect), local.y / orthographicSize};
    } else {
        // Half the visible height at the point's depth: at 60 degrees and depth 10 it is about
        // 5.77, so a local y of 5.77 lands on viewport y 1. Only the divisor is guarded; the
        // returned z is the true depth.
        const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f) * SafeDepth(local.z);
        ndc = {local.x / (halfHeight * aspect), local.y / halfHeight};
    }
    return {(ndc.x + 1) * 0.5f, (ndc.y + 1) * 0.5f, local.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    const Vector2 size = TargetSize();
    const float sw = size.x, sh = size.y;
    // With x and width both 0.5 on a target 1920 wide, viewport x 0.5 gives 960 + 480 = 1440.
    return {rect.x * sw + v.x * PixelWidth(), rect.y * sh + v.y * PixelHeight(), v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    const Vector2 size = TargetSize();
    const float sw = size.x, sh = size.y;
    return {(s.x - rect.x * sw) / PixelWidth(), (s.y - rect.y * sh) / PixelHeight(), s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

// Inverse of the scaling in WorldToViewportPoint, with v.z as the depth. In perspective a depth of
// 0 collapses every viewport point onto the eye.
Vector3 Camera::ViewportToLocal(const Vector3& v) const {
    const float aspect = Aspect();
    const float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
    if (orthographic) return {nx * orthographicSize * aspect, ny * orthographicSize, v.z};
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f) * v.z;
    return {nx * halfHeight * aspect, ny * halfHeight, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * ViewportToLocal(v);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

// The incoming z is ignored. In perspective the direction runs from the eye through the point at
// depth 1; in orthographic mode all rays are parallel and only their origins differ.
Ray Camera::ViewportPointToRay(const Vector3& v) const {
    const Transform& t = GetTransform();
    const Vector3 nearPoint = ViewportToLocal({v.x, v.y, nearClipPlane});
    const Vector3 dir = orthographic ? Vector3(0, 0, 1) : ViewportToLocal({v.x, v.y, 1.0f});
    return Ray(t.Position() + t.Rotation() * nearPoint, t.Rotation() * dir);
}

Ray Camera::ScreenPointToRay(const Vector3& s) const {
    return ViewportPointToRay(ScreenToViewportPoint(s));
}

} // namespace engine
