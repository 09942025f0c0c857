#pragma once
// Something the crosshair and the lock-on detector can lock on to (people, vehicles). Mixed
// into a component, so GetComponent and the children searches find it on a hit object.
namespace engine {
class Transform;
}

namespace game {

class ITargetable {
public:
    // The point to aim at; null while there is none.
    virtual engine::Transform* LockOnPoint() const = 0;

protected:
    ~ITargetable() = default;
};

} // namespace game
