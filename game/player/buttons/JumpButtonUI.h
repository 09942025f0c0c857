#pragma once
// The jump button's display: a cover laid over it while no jump can be made, and its icon,
// the jump or, high in the air with the double jump spent, the glide.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Sprite;
} // namespace engine

namespace game {

class JumpButtonUI : public engine::Component {
public:
    enum class State { JUMP = 0, FLY = 1 };

    engine::Ref<engine::Image> cover; // a filled image: 1 covers the button, 0 uncovers it
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Sprite> jumpSprite, flySprite;
    State state = State::JUMP;

    // The jump icon when `jump`, else the glide's; the sprite changes only with the state.
    void SwitchIcon(bool jump);
};

} // namespace game
