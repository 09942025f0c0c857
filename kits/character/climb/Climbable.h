#pragma once
// Marks the colliders of its object and of the objects under it as faces the free climb may
// hold: a building's walls, a cliff. Disable it to close a face for a while.
#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace kits {

class Climbable : public engine::Component {
public:
    // True when `collider` belongs to an object marked by an enabled Climbable, itself or above.
    static bool Marks(const engine::Collider& collider);
};

} // namespace kits
