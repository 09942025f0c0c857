#pragma once
// Throwables (grenades and the like): how many are held, what is thrown, and the moment one
// leaves the hand.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace kits {

class ThrowManager : public engine::Component {
public:
    int currentThrowableCount = 0;
    int maxThrowableCount = 3;
    engine::Ref<engine::GameObject> objectToThrow; // template
    engine::Ref<engine::Transform> throwStartPoint;
    float throwSpeed = 14;

    engine::Event<engine::GameObject&> onThrow; // the thrown object

    bool CanThrow() const { return currentThrowableCount > 0 && objectToThrow; }
    // Throws a copy of the template towards `target` on an arc; false when nothing is held.
    bool Throw(const engine::Vector3& target);
    // Where a throw leaves from: the start point, else in front of the chest.
    engine::Vector3 ThrowOrigin() const;
    // The launch velocity of `speed` whose arc under `gravity` passes through `target` (the
    // flatter of the two arcs); out of reach, the farthest-reaching 45° throw towards it.
    static engine::Vector3 LaunchVelocity(const engine::Vector3& from, const engine::Vector3& target,
                                          float speed, const engine::Vector3& gravity);
};

} // namespace kits
