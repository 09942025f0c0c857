#pragma once
// The attack button's face: a fist with a melee weapon or bare hands, a gun sight with a
// firearm, and a short pulse when it strikes or fires.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Sprite;
class TweenAnimation;
} // namespace engine

namespace game {

class AttackButtonUI : public engine::Component {
public:
    engine::Ref<engine::Image> display;
    engine::Ref<engine::Sprite> rangedIcon, meleeIcon;
    engine::Ref<engine::TweenAnimation> anim;

    void Switch(bool isMelee);
    void Active();
};

} // namespace game
