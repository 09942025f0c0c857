/*
 * Adds the driving part to the hero and fills its set of component pointers by looking each one up
 * on him at the moment of the call, then adds a disabled driving camera to the camera object.
 * Parts put on the hero afterwards are not picked up, so his body, collider, input, detector and
 * climb have to be there first.
 */
#include "content/player/PlayerDriving.h"
#include "content/PhysicsLayers.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/ExtraPlayerControl.h"
#include "game/player/aim/TargetDetector.h"
#include "game/vehicles/DriveVehicle.h"
#include "kits/character/climb/FreeClimb.h"
#include "kits/character/combat/ShooterMeleeInput.h"
#include "kits/vehicle/camera/DrivingCamera.h"

namespace content {

void SetUpDriving(game::ExtraPlayerControl& control, engine::GameObject& camera) {
    engine::GameObject& hero = control.GetGameObject();
    auto& drive = hero.AddComponent<game::DriveVehicle>();
    game::CharacterComponents& parts = drive.characterComponents;
    parts.myRigidbody = hero.GetComponent<engine::Rigidbody>();
    parts.myCollider = hero.GetComponent<engine::CapsuleCollider>();
    parts.myNavMeshObstacle = hero.GetComponent<engine::NavMeshObstacle>();
    parts.playerControl = hero.GetComponent<kits::ShooterMeleeInput>();
    // Unlike the other parts, the detector is searched for among the hero's children too.
    parts.detector = hero.GetComponentInChildren<game::TargetDetector>(true);
    parts.kitClimb = hero.GetComponent<kits::FreeClimb>();
    parts.extraPlayerControl = &control;

    // BuildStreetVehicles looks this component up on the same camera object, so it has to exist
    // even while disabled.
    auto& driving = camera.AddComponent<kits::DrivingCamera>();
    // Walls and the ground keep it out; other vehicles and people pass before it.
    driving.collisionLayers = (1 << 0) | (1 << layers::Obstacle) | (1 << layers::Ground);
    driving.SetEnabled(false);
}

} // namespace content
