#pragma once
// The other characters standing around the podium: a few positions, each showing a
// different character from the registry, never the selected one.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <vector>

namespace game {

class LobbySubCharacter;

class LobbyCharacterRandom : public engine::Component {
public:
    std::vector<engine::Ref<LobbySubCharacter>> subCharacters;

    void Awake() override;
    void Activate();
    void Deactivate();
};

} // namespace game
