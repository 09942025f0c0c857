#pragma once
// Common part of every pickup: its kind and how long a short-lived one stays in the world.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "game/catalog/DropType.h"

namespace game {

class ExtraCollectible : public engine::Component {
public:
    float stayAlive = 60; // seconds before a pickup that expires is removed
    DropType type = DropType::Common;
    engine::Ref<engine::AudioClip> pickUpAudio;
};

} // namespace game
