#pragma once
// A camera on a game object: projection (perspective or orthographic), the mapping between
// world, viewport and screen points, and its view frustum. Screen points are in pixels with
// the origin at the bottom-left; viewport points run from 0 to 1; the z of both is the depth
// in world units in front of the camera.
#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include <array>

namespace engine {

namespace tags {
// The engine's own tag for the camera that Camera::Main() answers with.
inline constexpr const char* MainCamera = "MainCamera";
} // namespace tags

// A plane n·x + distance = 0; points with a positive side value lie in front of it.
struct Plane {
    Vector3 normal{0, 1, 0};
    float distance = 0;
    float SideValue(const Vector3& p) const { return glm::dot(normal, p) + distance; }
};

// Six planes facing inwards: left, right, bottom, top, near, far.
struct Frustum {
    std::array<Plane, 6> planes{};
    static Frustum FromMatrix(const Matrix4& viewProjection);
    bool Contains(const Vector3& point) const;
    // Conservative: a box that straddles a corner outside the volume may still count.
    bool Intersects(const Bounds& bounds) const;
};

// The part of the screen a camera draws into, as fractions of the screen.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
};

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    bool orthographic = false;
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float orthographicSize = 5.0f; // half the visible height, world units
    float depth = 0;               // cameras draw in increasing depth
    ViewportRect rect;
    int cullingMask = ~0; // layers this camera draws
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // When set, the camera draws into this texture instead of the screen (a UI image can show
    // it), and its pixel size, aspect and screen points are the texture's. Only the window
    // client draws; headless the texture keeps the pixels it has.
    Ref<Texture> targetTexture;

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* Main();

    float PixelWidth() const;
    float PixelHeight() const;
    float Aspect() const;
    // How far the near plane's corners lie from the eye: the least size a sphere standing for
    // the camera needs so no wall shows through the near plane. 0 for an orthographic camera.
    float NearPlaneReach() const;

    // View and projection in the GL convention (view space looks down -z, clip z in -1..1).
    Matrix4 WorldToCameraMatrix() const;
    Matrix4 ProjectionMatrix() const;
    Matrix4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }
    Frustum GetFrustum() const { return Frustum::FromMatrix(ViewProjectionMatrix()); }
    bool IsInView(const Bounds& bounds) const { return GetFrustum().Intersects(bounds); }

    // Points behind the camera get a negative z (and mirrored x, y).
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the point.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // The size of what the camera draws into: its target texture, else the screen.
    Vector2 TargetSize() const;
    Vector3 ViewportToLocal(const Vector3& viewport) const;
};

} // namespace engine
