#pragma once
// One blast: every receiver within the radius takes the damage, falling off linearly with the
// distance to its nearest collider, and every rigid body inside is pushed away from the centre.
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace kits {

// Returns how many receivers took damage.
int Explode(const engine::Vector3& center, float radius, int damage, float force, engine::Transform* sender,
            int layers);

} // namespace kits
