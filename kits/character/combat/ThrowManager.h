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
    // Throws towards `target`; false when nothing is held.
    bool Throw(const engine::Vector3& target);
};

} // namespace kits
