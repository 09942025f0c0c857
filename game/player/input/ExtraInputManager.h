#pragma once
// The input hub: one service that turns each press of a player action into a parameterless
// event. Gameplay subscribes here and never reads devices for these commands.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/player/input/PlayerInput.h"
#include <array>
#include <memory>
#include <string_view>

namespace game {

class ExtraInputManager : public engine::Component {
public:
    static constexpr std::string_view Address = "System/PfInputManager";

    // The hub, created from its template on first use.
    static ExtraInputManager& Instance();
    static bool HaveInstance();

    std::unique_ptr<PlayerInput> playerInput;

    engine::SimpleEvent InteractInput;
    engine::SimpleEvent GrappleInput;
    engine::SimpleEvent JumpInput;
    engine::SimpleEvent SwitchWeaponInput;
    engine::SimpleEvent AttackInput;
    engine::SimpleEvent ActiveCursor;
    engine::SimpleEvent AimInput;
    engine::SimpleEvent AbilityInput;

    void Awake() override;
    void OnDestroy() override;

private:
    void Hook(engine::InputAction& action, engine::SimpleEvent& raised, std::size_t slot);

    static inline engine::Ref<ExtraInputManager> _instance;
    std::array<engine::Connection, 8> hooks;
};

} // namespace game
