/*
 * The latest instance to wake becomes the shared one, and only that instance clears it when
 * destroyed.
 */
#include "game/vehicles/AIContoller.h"
#include "engine/core/Transform.h"
#include "kits/character/camera/ThirdPersonCamera.h"
#include "kits/vehicle/camera/DrivingCamera.h"

namespace game {

void AIContoller::Awake() {
    _manager = this;
}

void AIContoller::OnDestroy() {
    if (_manager.Get() == this) _manager = nullptr;
}

} // namespace game
