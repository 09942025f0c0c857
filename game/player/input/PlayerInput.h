#pragma once
// The typed wrapper of the player's action document "CombatControl": it builds the asset,
// looks up the map "PlayerControl" and its eight button actions by name.
#include "engine/input/InputActionAsset.h"
#include <memory>
#include <string_view>
#include <vector>

namespace game {

class PlayerInput;

// A view over the map "PlayerControl" of a PlayerInput.
struct PlayerControlActions {
    PlayerInput* m_Wrapper = nullptr;

    engine::InputAction& Attack() const;
    engine::InputAction& Grapple() const;
    engine::InputAction& Interact() const;
    engine::InputAction& Jump() const;
    engine::InputAction& SwitchWeapon() const;
    engine::InputAction& ActiveCursor() const;
    engine::InputAction& Aim() const;
    engine::InputAction& Ability() const;
    engine::InputActionMap& Get() const;
    void Enable() const;
};

class PlayerInput {
public:
    // The document as the game ships it: one map, eight button actions with their bindings.
    static std::string_view Document();

    // Throws engine::InputError when the document lacks the map or one of the actions.
    PlayerInput();
    PlayerInput(const PlayerInput&) = delete;
    PlayerInput& operator=(const PlayerInput&) = delete;
    ~PlayerInput();

    engine::InputActionAsset& asset() const { return *_asset; }
    PlayerControlActions PlayerControl() { return PlayerControlActions{this}; }
    std::vector<engine::InputAction*> Actions() const;
    // Destroys the asset; the wrapper is unusable afterwards.
    void Dispose();

private:
    friend struct PlayerControlActions;
    std::unique_ptr<engine::InputActionAsset> _asset;
    engine::InputActionMap* m_PlayerControl = nullptr;
    engine::InputAction* m_PlayerControl_Attack = nullptr;
    engine::InputAction* m_PlayerControl_Grapple = nullptr;
    engine::InputAction* m_PlayerControl_Interact = nullptr;
    engine::InputAction* m_PlayerControl_Jump = nullptr;
    engine::InputAction* m_PlayerControl_SwitchWeapon = nullptr;
    engine::InputAction* m_PlayerControl_ActiveCursor = nullptr;
    engine::InputAction* m_PlayerControl_Aim = nullptr;
    engine::InputAction* m_PlayerControl_Ability = nullptr;
};

} // namespace game
