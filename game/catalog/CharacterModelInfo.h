#pragma once
// The component on each character-model template: its catalogue entry, its hand points and
// how it moves and sounds.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "game/catalog/ShopItem.h"
#include <vector>

namespace game {

class CharacterModelInfo : public engine::Component {
public:
    ShopItem itemInfo;
    engine::Ref<engine::Transform> leftArm, rightArm; // a held weapon's holder is their first child
    engine::Ref<engine::LineRenderer> grapplingHook;  // the hook rope, hidden except while attached
    engine::Ref<engine::Animator> animator;           // kept for its avatar
    int climbSpeed = 1;
    float heightModifier = 1; // height relative to the reference character
    std::vector<engine::Ref<engine::AudioClip>> jumpSound, hitSound, deadSound; // one clip at least each
};

} // namespace game
