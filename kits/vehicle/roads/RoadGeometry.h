#pragma once
// Flat geometry of the road network: roads are driven on the ground plane, so slopes never
// count as turns.
#include "engine/core/Math.h"

namespace kits {

// The vector on the ground plane, of unit length; zero for a vertical or zero vector.
engine::Vector3 Level(const engine::Vector3& v);
// Degrees between two headings on the ground plane: 0 straight on, 180 back the way it came.
float HeadingChange(const engine::Vector3& before, const engine::Vector3& after);

} // namespace kits
