/*
 * Drops the height from directions and measures turns between them. HeadingChange sends both
 * vectors through Level, so their dot product is the cosine of the angle.
 */
#include "kits/vehicle/roads/RoadGeometry.h"
#include <algorithm>
#include <cmath>

namespace kits {

engine::Vector3 Level(const engine::Vector3& v) {
    const engine::Vector3 flat{v.x, 0, v.z};
    const float length = glm::length(flat);
    return length > 1e-6f ? flat / length : engine::Vector3(0);
}

float HeadingChange(const engine::Vector3& before, const engine::Vector3& after) {
    const engine::Vector3 a = Level(before), b = Level(after);
    if (a == engine::Vector3(0) || b == engine::Vector3(0)) return 0;
    // Rounding can push the dot just past 1, where acos yields NaN.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)));
}

} // namespace kits
