#pragma once
// Ties the HUD's throwable button to the kit's throw manager: the button shows how many
// throwables are left, a tap throws one, and with none left the tap offers a rewarded video
// that grants five.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include <vector>

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace kits {
class ThrowManager;
}

namespace game {

class AbilityButtonUI;

class CustomThrowControl : public engine::Component {
public:
    static constexpr int kRewardAmount = 5;

    engine::Ref<kits::ThrowManager> kitThrowCtrl;
    engine::Ref<engine::GameObject> throwObject; // template of what the video grants
    engine::Ref<engine::Button> throwBtn;        // taken from abilityButton's object at start
    engine::Ref<AbilityButtonUI> abilityButton;  // the HUD's throwable button

    void UpdateDisplay();
    void OnClick();
    void OnReward(int result);

    void Start() override;

private:
    std::vector<engine::Connection> connections;
};

} // namespace game
