#pragma once
// A line through points (a rope, a route on the map, a shot trail), drawn as a ribbon facing
// the camera. Widths run from startWidth to endWidth, scaled by widthMultiplier.
#include "engine/render/Renderer.h"
#include <vector>

namespace engine {

class LineRenderer : public Renderer {
public:
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 1;
    float endWidth = 1;
    float widthMultiplier = 1;
    Color startColor = Color::White();
    Color endColor = Color::White();

    int PositionCount() const { return int(points.size()); }
    void SetPositionCount(int n);
    void SetPosition(int index, const Vector3& p);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& ps) { points = ps; }
    const std::vector<Vector3>& Positions() const { return points; }
    // The points in world space, whatever useWorldSpace says.
    void WorldPositions(std::vector<Vector3>& out) const;
    // The full width at a point of the line, 0 at the start and 1 at the end.
    float WidthAt(float t) const;

    Bounds WorldBounds() const override;

private:
    std::vector<Vector3> points;
};

} // namespace engine
