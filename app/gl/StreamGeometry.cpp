/*
 * Expands points into world-space triangle lists, six vertices for a ribbon segment or a
 * billboard. Both functions append to the caller's vector without clearing it, so many shapes can
 * share one stream. The ribbon works out its own facing from the eye position, while the billboard
 * relies on the axes it is given.
 */
#include "app/gl/StreamGeometry.h"
#include <algorithm>

namespace app::gl {

namespace {
StreamVertex V(const engine::Vector3& p, float u, float v, const engine::Color& c) {
    return {p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a};
}
} // namespace

void AppendRibbon(std::span<const engine::Vector3> points, std::span<const float> widths,
                  std::span<const engine::Color> colors, bool loop, const engine::Vector3& eye,
                  std::vector<StreamVertex>& out) {
    const size_t n = points.size();
    // Too few points, or fewer widths or colours than points, append nothing.
    if (n < 2 || widths.size() < n || colors.size() < n) return;
    const size_t count = loop ? n + 1 : n; // a loop repeats its first point at the end
    auto at = [&](size_t i) { return points[i % n]; };
    std::vector<engine::Vector3> left(count), right(count);
    for (size_t i = 0; i < count; ++i) {
        const engine::Vector3 p = at(i);
        // In a loop the first point and its closing copy both take neighbours n-1 and 1, so their
        // edges coincide at the seam. An open end stands in for its own missing neighbour.
        engine::Vector3 prev = i > 0 ? at(i - 1) : (loop ? at(n - 1) : p);
        engine::Vector3 next = i + 1 < count ? at(i + 1) : (loop ? at(1) : p);
        engine::Vector3 tangent = next - prev;
        // Neighbours that coincide leave no direction, and normalizing a zero vector would give
        // NaNs.
        if (glm::dot(tangent, tangent) < 1e-12f) tangent = engine::Vector3(1, 0, 0);
        engine::Vector3 side = glm::cross(glm::normalize(tangent), eye - p);
        // Looking straight along the line: any side will do.
        if (glm::dot(side, side) < 1e-12f)
            side = glm::cross(glm::normalize(tangent), engine::Vector3(0, 1, 0));
        // A vertical line seen end-on is parallel to the up axis as well, so the x axis is the
        // last resort.
        if (glm::dot(side, side) < 1e-12f) side = engine::Vector3(1, 0, 0);
        side = glm::normalize(side) * (widths[i % n] * 0.5f);
        left[i] = p - side;
        right[i] = p + side;
    }
    for (size_t i = 0; i + 1 < count; ++i) {
        // u follows the point index, not the distance: three open points get 0, 0.5 and 1.
        const float u0 = float(i) / float(count - 1), u1 = float(i + 1) / float(count - 1);
        const engine::Color& c0 = colors[i % n];
        const engine::Color& c1 = colors[(i + 1) % n];
        out.push_back(V(left[i], u0, 0, c0));
        out.push_back(V(right[i], u0, 1, c0));
        out.push_back(V(right[i + 1], u1, 1, c1));
        out.push_back(V(left[i], u0, 0, c0));
        out.push_back(V(right[i + 1], u1, 1, c1));
        out.push_back(V(left[i + 1], u1, 0, c1));
    }
}

void AppendBillboard(const engine::Vector3& c, float size, const engine::Color& color,
                     const engine::Vector3& right, const engine::Vector3& up,
                     std::vector<StreamVertex>& out) {
    const engine::Vector3 r = right * (size * 0.5f), u = up * (size * 0.5f);
    const engine::Vector3 a = c - r - u, b = c + r - u, d = c + r + u, e = c - r + u;
    out.push_back(V(a, 0, 0, color));
    out.push_back(V(b, 1, 0, color));
    out.push_back(V(d, 1, 1, color));
    out.push_back(V(a, 0, 0, color));
    out.push_back(V(d, 1, 1, color));
    out.push_back(V(e, 0, 1, color));
}

} // namespace app::gl
