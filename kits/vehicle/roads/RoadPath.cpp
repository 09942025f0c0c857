/*
 * Measures a road by adding up the straight distances between the points it passes, leaving out
 * null references.
 */
#include "kits/vehicle/roads/RoadPath.h"
#include "engine/core/Transform.h"
#include "kits/vehicle/roads/RoadJunction.h"
#include "kits/vehicle/roads/RoadNode.h"

namespace kits {

float RoadPath::Length() const {
    float length = 0;
    const engine::Transform* last = start ? &start->GetTransform() : nullptr;
    // The first point present only sets `last`. A null node adds no step, so its neighbours are
    // joined by one straight line.
    auto step = [&](const engine::Transform& t) {
        if (last) length += glm::distance(last->Position(), t.Position());
        last = &t;
    };
    for (const auto& node : nodes)
        if (node) step(node->GetTransform());
    if (end) step(end->GetTransform());
    return length;
}

} // namespace kits
