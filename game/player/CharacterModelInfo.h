#pragma once
// The component on each character-model template: its catalogue entry, its hand points and
// how it moves relative to the reference character.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/ui/ShopItem.h"

namespace game {

class CharacterModelInfo : public engine::Component {
public:
    ShopItem itemInfo;
    engine::Ref<engine::Transform> leftArm, rightArm; // a held weapon's holder is their first child
    int climbSpeed = 1;
    float heightModifier = 1; // height relative to the reference character
};

} // namespace game
