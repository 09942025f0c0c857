#pragma once
// Makes a projectile home in: as it leaves it takes the marked target (the lock-on indicator's,
// else the crosshair's), and every chaseFrequency seconds turns its flight towards it at the
// speed it has. With nothing marked it flies straight.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Rigidbody;
class Transform;
} // namespace engine

namespace game {

class BulletChase : public engine::Component {
public:
    float chaseFrequency = 0.1f; // seconds
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Rigidbody> rBody;

    // What a shot leaving now would chase, or null.
    static engine::Transform* MarkedTarget();

    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Chase();
};

} // namespace game
