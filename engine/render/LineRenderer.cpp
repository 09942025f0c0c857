/*
 * Stores a line's points and answers with their world positions, widths and bounding box. Points
 * are kept exactly as given; useWorldSpace decides on reading whether the object's transform is
 * applied, so toggling it reinterprets them without converting.
 */
#include "engine/render/LineRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include <algorithm>

namespace engine {

void LineRenderer::SetPositionCount(int n) {
    // New points repeat the last one, so growing from 2 to 4 adds no stray segment to the origin.
    // Negative counts become 0.
    points.resize(size_t(std::max(0, n)), points.empty() ? Vector3(0) : points.back());
}

void LineRenderer::SetPosition(int index, const Vector3& p) {
    if (index < 0 || index >= int(points.size())) {
        Log::Warning("line on \"{}\" has no point {} (it has {})", GetGameObject().Name(), index,
                     points.size());
        return;
    }
    points[size_t(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= int(points.size())) return Vector3(0);
    return points[size_t(index)];
}

void LineRenderer::WorldPositions(std::vector<Vector3>& out) const {
    out.clear();
    if (useWorldSpace) {
        out = points;
        return;
    }
    const Transform& t = GetTransform();
    for (const auto& p : points)
        out.push_back(t.TransformPoint(p));
}

float LineRenderer::WidthAt(float t) const {
    return Lerp(startWidth, endWidth, t) * widthMultiplier;
}

Bounds LineRenderer::WorldBounds() const {
    const Transform& t = GetTransform();
    if (points.empty()) return {t.Position(), Vector3(0)};
    // Runs every frame for visibility, so it works point by point without a buffer.
    auto world = [&](const Vector3& p) { return useWorldSpace ? p : t.TransformPoint(p); };
    // Starting at the first point keeps the world origin out of the box.
    Bounds b{world(points[0]), Vector3(0)};
    for (const auto& p : points)
        b.Encapsulate(world(p));
    // Half the widest width on every axis: widths 0.2 and 0.6 with a multiplier of 2 give 0.6.
    const float pad = std::max(startWidth, endWidth) * std::abs(widthMultiplier) * 0.5f;
    b.extents += Vector3(pad);
    return b;
}

} // namespace engine
