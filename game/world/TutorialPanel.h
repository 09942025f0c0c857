#pragma once
// The first-visit hint shown over the paused stage: the player's first key, button or touch
// closes it and lets play go on.
#include "engine/core/Component.h"

namespace game {

class TutorialPanel : public engine::Component {
public:
    void Update() override;
};

} // namespace game
