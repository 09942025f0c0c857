#include "content/player/PlayerClimb.h"
#include "engine/core/GameObject.h"
#include "kits/character/climb/FreeClimb.h"

namespace content {

void AddPlayerClimb(engine::GameObject& player, int solidLayers) {
    auto& climb = player.AddComponent<kits::FreeClimb>();
    climb.climbLayers = solidLayers;
    // Quick enough that a low building is a few seconds' climb, slow enough to read.
    climb.upSpeed = 2.6f;
    climb.downSpeed = 3.2f;
    climb.sideSpeed = 2.0f;
}

} // namespace content
