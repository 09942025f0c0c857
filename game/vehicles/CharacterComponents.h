#pragma once
// The hero's own parts that rest while he drives: his body and collider, his obstacle for
// walkers, the kit's fighting input, his target detector, the kit's free climb and the
// player controller. Set on the hero's template; any may be missing.
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class NavMeshObstacle;
class Rigidbody;
} // namespace engine

namespace kits {
class FreeClimb;
class ShooterMeleeInput;
} // namespace kits

namespace game {

class ExtraPlayerControl;
class TargetDetector;

struct CharacterComponents {
    engine::Ref<engine::Rigidbody> myRigidbody;
    engine::Ref<engine::Collider> myCollider;
    engine::Ref<engine::NavMeshObstacle> myNavMeshObstacle;
    engine::Ref<kits::ShooterMeleeInput> playerControl;
    engine::Ref<TargetDetector> detector; // its object is switched, not the component
    engine::Ref<kits::FreeClimb> kitClimb;
    engine::Ref<ExtraPlayerControl> extraPlayerControl;
};

} // namespace game
