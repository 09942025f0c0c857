#pragma once
// One stand beside the podium: shows a character, and a tap on it opens the character
// selection at that character.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/menu/TapTarget.h"
#include <map>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

class CharacterModelInfo;

class LobbySubCharacter : public engine::Component, public TapTarget {
public:
    std::map<std::string, engine::Ref<engine::GameObject>> cachedModel;
    engine::Ref<engine::GameObject> currentModel;
    std::string currentID;

    void SetUp(CharacterModelInfo& target);
    void ChangePose();
    void OnTap() override;
};

} // namespace game
