#pragma once
// Camera-facing geometry built on the CPU each frame: line ribbons (ropes, routes, trails)
// and particle billboards, as world-space triangles for the renderer's stream pass.
#include "app/gl/WorldRenderer.h"
#include <span>
#include <vector>

namespace app::gl {

// Two vertices a point, turned to face `eye`; `widths` and `colors` hold one value a point.
void AppendRibbon(std::span<const engine::Vector3> points, std::span<const float> widths,
                  std::span<const engine::Color> colors, bool loop, const engine::Vector3& eye,
                  std::vector<StreamVertex>& out);

// A square of side `size` spanned by the camera's right and up axes.
void AppendBillboard(const engine::Vector3& center, float size, const engine::Color& color,
                     const engine::Vector3& right, const engine::Vector3& up, std::vector<StreamVertex>& out);

} // namespace app::gl
