#pragma once
// The tap area of the podium character: a tap shows the next idle pose, at most one change
// per cool-down.
#include "engine/core/Component.h"
#include "game/ui/menu/TapTarget.h"

namespace game {

class LobbyCharacterPreview : public engine::Component, public TapTarget {
public:
    float changePoseCD = 0.3f;
    bool canChangePose = true;

    void OnTap() override;

private:
    engine::Routine CoolDown();
};

} // namespace game
